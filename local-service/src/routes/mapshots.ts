import multipart from "@fastify/multipart";
import type { FastifyPluginAsync, FastifyRequest } from "fastify";
import type { ServiceContext } from "../context.js";
import { sniffImage, type ImageType } from "../blobs/images.js";
import { signedIn } from "../http/auth.js";
import { badRequest, ServiceError } from "../http/errors.js";
import { parseJsonBody } from "../http/json.js";
import { bodySchema, text } from "../http/schemas.js";
import { readSequence, sequenceRecord } from "../library/sequences.js";
import { createMapshot, deleteMapshot, listMapshots, mapshotRecord, readMapshotUpload, renameMapshot, type MapshotUpload } from "../library/mapshots.js";

export const MAPSHOT_IMAGE_LIMIT = 20 * 1024 * 1024;
const DATA_LIMIT = 1024 * 1024;
const PATH = "/api/snapshot/mapshot";

/** Reads the upload form: the picture ("image", PNG or JPEG) and its record ("data", JSON). */
async function readUploadForm(request: FastifyRequest): Promise<{ upload: MapshotUpload; image: { bytes: Buffer; type: ImageType } }> {
  if (!request.isMultipart()) throw badRequest("A mapshot is uploaded as a multipart form");
  let bytes: Buffer | undefined;
  let data: string | undefined;
  for await (const part of request.parts({ limits: { fileSize: MAPSHOT_IMAGE_LIMIT, fieldSize: DATA_LIMIT, files: 2, fields: 4 } })) {
    if (part.type === "file" && part.fieldname === "image") bytes = await part.toBuffer();
    else if (part.type === "field" && part.fieldname === "data") {
      if (part.valueTruncated) throw new ServiceError(413, "The data part is too large");
      data = typeof part.value === "string" ? part.value : undefined;
    } else throw badRequest(`Unexpected form part "${part.fieldname}"`);
  }
  if (!bytes || bytes.length === 0) throw badRequest("The image part is missing");
  const type = sniffImage(bytes);
  if (!type || (type.extension !== "png" && type.extension !== "jpg")) throw badRequest("Only PNG and JPEG mapshots can be uploaded");
  if (data === undefined) throw badRequest("The data part is missing");
  return { upload: readMapshotUpload(parseJsonBody(data)), image: { bytes, type } };
}

/** Mapshots of the signed-in user, listed per map. */
export const mapshotRoutes: FastifyPluginAsync<ServiceContext> = async (app, ctx) => {
  await app.register(multipart, { throwFileSizeLimit: true });

  app.get<{ Querystring: { map_id?: string } }>(PATH, { schema: { querystring: { type: "object", properties: { map_id: { type: "string", minLength: 1, maxLength: 128 } }, required: ["map_id"] } } }, async (request) => {
    const userId = signedIn(request);
    return { data: listMapshots(ctx, userId, request.query.map_id!).map((row) => mapshotRecord(row, request.socket.localPort)) };
  });

  app.post(PATH, async (request) => {
    const userId = signedIn(request);
    const { upload, image } = await readUploadForm(request);
    const { row, sequenceId } = createMapshot(ctx, userId, upload, image);
    const port = request.socket.localPort;
    const data = mapshotRecord(row, port);
    return sequenceId ? { data, sequence: sequenceRecord(readSequence(ctx, userId, sequenceId), port) } : { data };
  });

  app.put<{ Params: { id: string }; Body: { name: string } }>(`${PATH}/:id`, { schema: bodySchema({ name: text }, ["name"]) }, async (request) => {
    const row = renameMapshot(ctx, signedIn(request), request.params.id, request.body.name);
    return { data: mapshotRecord(row, request.socket.localPort) };
  });

  app.delete<{ Params: { id: string } }>(`${PATH}/:id`, async (request) => {
    const row = deleteMapshot(ctx, signedIn(request), request.params.id);
    return { data: mapshotRecord(row, request.socket.localPort) };
  });
};
