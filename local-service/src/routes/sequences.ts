import type { FastifyPluginAsync } from "fastify";
import type { ServiceContext } from "../context.js";
import { signedIn } from "../http/auth.js";
import {
  createSequence,
  deleteSequence,
  listSequences,
  readSequence,
  removeMapshotFromSequence,
  reorderSequence,
  sequenceRecord,
  updateSequence,
} from "../library/sequences.js";

const PATH = "/api/mapshot/sequence";

/** Mapshot sequences of the signed-in user; identifiers in the path win over any in the body. */
export const sequenceRoutes: FastifyPluginAsync<ServiceContext> = async (app, ctx) => {
  app.get(PATH, async (request) => {
    const port = request.socket.localPort;
    return { data: listSequences(ctx, signedIn(request)).map((view) => sequenceRecord(view, port)) };
  });

  app.get<{ Params: { id: string } }>(`${PATH}/:id`, async (request) => ({
    data: sequenceRecord(readSequence(ctx, signedIn(request), request.params.id), request.socket.localPort),
  }));

  app.post(PATH, async (request) => ({ data: sequenceRecord(createSequence(ctx, signedIn(request), request.body), request.socket.localPort) }));

  app.post<{ Params: { id: string } }>(`${PATH}/:id`, async (request) => ({
    data: sequenceRecord(updateSequence(ctx, signedIn(request), request.params.id, request.body), request.socket.localPort),
  }));

  app.delete<{ Params: { id: string } }>(`${PATH}/:id`, async (request) => ({
    data: sequenceRecord(deleteSequence(ctx, signedIn(request), request.params.id), request.socket.localPort),
  }));

  app.delete<{ Params: { id: string; mapshotId: string } }>(`${PATH}/:id/mapshot/:mapshotId`, async (request) => ({
    data: sequenceRecord(removeMapshotFromSequence(ctx, signedIn(request), request.params.id, request.params.mapshotId), request.socket.localPort),
  }));

  app.patch<{ Params: { id: string } }>(`${PATH}/:id/reorder`, async (request) => ({
    data: sequenceRecord(reorderSequence(ctx, signedIn(request), request.params.id, request.body), request.socket.localPort),
  }));
};
