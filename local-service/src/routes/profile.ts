import multipart from "@fastify/multipart";
import type { FastifyPluginAsync } from "fastify";
import type { ServiceContext } from "../context.js";
import { blobAddress, deleteOwnBlob, storeImageBytes } from "../blobs/blobs.js";
import { accountRecord, findUser } from "../accounts/users.js";
import { signedIn } from "../http/auth.js";
import { badRequest, ServiceError } from "../http/errors.js";

/** The largest profile picture accepted. */
export const AVATAR_MAX_BYTES = 5 * 1024 * 1024;

/** The account's profile picture: one image file in the multipart field "file". */
export const profileRoutes: FastifyPluginAsync<ServiceContext> = async (app, ctx) => {
  // Parts are read as streams with hard limits: one file, nothing else of size.
  await app.register(multipart, { limits: { files: 1, fileSize: AVATAR_MAX_BYTES, fields: 0, parts: 1 } });

  app.post("/api/profile/avatar", async (request) => {
    const userId = signedIn(request);
    if (!request.isMultipart()) throw badRequest("Send the picture as multipart form data in the field \"file\"");
    const part = await request.file();
    if (!part || part.fieldname !== "file") throw badRequest("Send the picture in the field \"file\"");
    // Over the limit, reading throws the plugin's 413 error, or ends with the file cut short
    // when the limit falls on its last chunk: a cut file is refused here.
    const bytes = await part.toBuffer();
    if (part.file.truncated) throw new ServiceError(413, "The picture is larger than 5 MB");
    const previous = findUser(ctx, userId).avatar;
    const row = ctx.db.transaction(() => {
      const address = blobAddress(request.socket.localPort, storeImageBytes(ctx, userId, bytes));
      ctx.db.prepare("UPDATE users SET avatar = ? WHERE id = ?").run(address, userId);
      if (previous) deleteOwnBlob(ctx, userId, previous);
      return findUser(ctx, userId);
    })();
    return { account: accountRecord(row) };
  });
};
