import type { FastifyPluginAsync } from "fastify";
import type { ServiceContext } from "../context.js";
import { signedIn } from "../http/auth.js";
import { readMapCommand } from "../library/mapBodies.js";
import { answeredMap, applyMapCommand, fullMapAnswer, ownedMap } from "../library/maps.js";

export const mapRoutes: FastifyPluginAsync<ServiceContext> = async (app, ctx) => {
  app.post("/api/map", async (request, reply) => {
    const userId = signedIn(request);
    const answer = applyMapCommand(ctx, userId, readMapCommand(request.body));
    return answer.full ? reply.type("application/json").send(fullMapAnswer(ctx, answer.map)) : { data: answeredMap(ctx, answer.map) };
  });

  app.get<{ Params: { mapId: string }; Querystring: { fields?: string } }>("/api/map/:mapId", async (request, reply) => {
    const map = ownedMap(ctx, signedIn(request), request.params.mapId);
    return request.query.fields === "full" ? reply.type("application/json").send(fullMapAnswer(ctx, map)) : { data: answeredMap(ctx, map) };
  });

  app.get<{ Params: { mapId: string } }>("/api/map/:mapId/lastSyncAndLastInteraction", async (request) => {
    const map = ownedMap(ctx, signedIn(request), request.params.mapId);
    return { data: { lastSync: map.last_sync, lastInteraction: map.last_interaction } };
  });
};
