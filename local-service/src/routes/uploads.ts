import type { FastifyPluginAsync } from "fastify";
import type { ServiceContext } from "../context.js";
import { BLOB_PATH, blobAddress, deleteOwnBlob, readBlob, storeImage } from "../blobs/blobs.js";
import { signedIn } from "../http/auth.js";
import { notFound } from "../http/errors.js";
import { bodySchema, text } from "../http/schemas.js";

/** Image uploads (thumbnails, template images); answered as addresses on this service. */
export const uploadRoutes: FastifyPluginAsync<ServiceContext> = async (app, ctx) => {
  app.post<{ Body: { base64Data: string }; Querystring: { old_url?: string } }>(
    "/api/uploadBlobs",
    { schema: bodySchema({ base64Data: text }, ["base64Data"]) },
    async (request) => {
      const userId = signedIn(request);
      const name = ctx.db.transaction(() => {
        if (request.query.old_url) deleteOwnBlob(ctx, userId, request.query.old_url);
        return storeImage(ctx, userId, request.body.base64Data);
      })();
      return { urls: [blobAddress(request.socket.localPort, name)] };
    },
  );
};

/** Uploaded images, public by their unguessable names. */
export const blobRoutes: FastifyPluginAsync<ServiceContext> = async (app, ctx) => {
  app.get<{ Params: { name: string } }>(`${BLOB_PATH}:name`, async (request, reply) => {
    const blob = readBlob(ctx, request.params.name);
    if (!blob) throw notFound("Image");
    return reply.type(blob.content_type).header("X-Content-Type-Options", "nosniff").send(blob.bytes);
  });
};
