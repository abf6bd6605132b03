import type { FastifyPluginAsync } from "fastify";
import type { ServiceContext } from "../context.js";
import { signedIn } from "../http/auth.js";
import { badRequest, notFound } from "../http/errors.js";
import { bodySchema, iconSchema, idList, nonEmptyText, text } from "../http/schemas.js";
import {
  createFolder,
  deleteMapsAndFolders,
  findFolder,
  folderTree,
  moveItems,
  ownedFolder,
  targetFolder,
  updateFolder,
  type FolderPatch,
} from "../library/folders.js";
import { readFields, readMapCommand, readMapId } from "../library/mapBodies.js";
import { applyMapCommand, findMap, fullMapAnswer } from "../library/maps.js";
import { mapSummary } from "../library/records.js";

interface NewFolderBody {
  name: string;
  description?: string;
  icon?: object;
  parentFolderId?: string | null;
}

const newFolderSchema = bodySchema(
  { name: text, description: text, icon: iconSchema, parentFolderId: { type: ["string", "null"] } },
  ["name"],
);
const folderPatchSchema = bodySchema({ name: text, icon: iconSchema, isInQuickAccess: { type: "boolean" } });

export const folderRoutes: FastifyPluginAsync<ServiceContext> = async (app, ctx) => {
  /** One folder of the user as the tree shows it, with everything inside. */
  const folderAnswer = (userId: number, folderId: string) => {
    const folder = folderTree(ctx, userId).byId.get(folderId);
    if (!folder) throw notFound("Folder");
    return { data: folder };
  };

  app.get("/api/folder/structure", async (request) => ({ data: { root: folderTree(ctx, signedIn(request)).root } }));

  const create = (userId: number, body: NewFolderBody, parent: string | null | undefined) => {
    const folder = ctx.db.transaction(() =>
      createFolder(ctx, userId, { name: body.name, icon: body.icon, parent: targetFolder(ctx, userId, parent) }),
    )();
    return folderAnswer(userId, folder.folder_id);
  };
  app.post<{ Body: NewFolderBody }>("/api/folder", { schema: newFolderSchema }, async (request) =>
    create(signedIn(request), request.body, request.body.parentFolderId),
  );
  app.post<{ Body: NewFolderBody; Params: { parentId: string } }>("/api/folder/:parentId/subfolder", { schema: newFolderSchema }, async (request) =>
    create(signedIn(request), request.body, request.params.parentId),
  );

  app.put<{ Body: FolderPatch; Params: { folderId: string } }>("/api/folder/:folderId", { schema: folderPatchSchema }, async (request) => {
    const userId = signedIn(request);
    updateFolder(ctx, ownedFolder(ctx, userId, request.params.folderId), request.body);
    return folderAnswer(userId, request.params.folderId);
  });

  app.post<{ Body: { mapIds?: string[]; folderIds?: string[] }; Params: { targetId: string } }>(
    "/api/folder/:targetId/move",
    { schema: bodySchema({ mapIds: idList, folderIds: idList }) },
    async (request) => {
      const { mapIds, folderIds } = request.body;
      if ((mapIds === undefined) === (folderIds === undefined)) throw badRequest("Give either mapIds or folderIds");
      moveItems(ctx, signedIn(request), request.params.targetId, { mapIds, folderIds });
      return { message: "Moved" };
    },
  );

  app.delete<{ Body: { selectedMapIds?: string[]; selectedFolderIds?: string[] } }>(
    "/api/folder/deleteMapsAndFolders",
    { schema: bodySchema({ selectedMapIds: idList, selectedFolderIds: idList }) },
    async (request) => ({
      data: deleteMapsAndFolders(ctx, signedIn(request), {
        mapIds: request.body.selectedMapIds ?? [],
        folderIds: request.body.selectedFolderIds ?? [],
      }),
    }),
  );

  // Offline renames and quick-access changes, sent in one go when the network returns. Records
  // of folders or maps that are gone meanwhile are skipped, so one stale edit cannot block the rest.
  app.put<{ Body: { folders?: (FolderPatch & { folderId: string })[]; maps?: Record<string, unknown>[] } }>(
    "/api/folder/syncFoldersAndMaps",
    {
      schema: bodySchema({
        folders: { type: "array", items: { type: "object", required: ["folderId"], properties: { folderId: nonEmptyText, name: text, icon: iconSchema, isInQuickAccess: { type: "boolean" } } } },
        maps: { type: "array", items: { type: "object", required: ["mapId"] } },
      }),
    },
    async (request) => {
      const userId = signedIn(request);
      const folders = request.body.folders ?? [];
      // Every map record is checked before anything is written.
      const maps = (request.body.maps ?? []).map((record) => ({ mapId: readMapId(record.mapId), fields: readFields(pickPatch(record)) }));
      const applied = ctx.db.transaction(() => {
        const folderIds: string[] = [];
        for (const { folderId, ...patch } of folders) {
          const folder = findFolder(ctx, userId, folderId);
          if (!folder) continue;
          updateFolder(ctx, folder, patch);
          folderIds.push(folderId);
        }
        const mapIds: string[] = [];
        for (const { mapId, fields } of maps) {
          if (Object.keys(fields).length === 0 || !findMap(ctx, userId, mapId)) continue;
          applyMapCommand(ctx, userId, { shape: "patch", mapId, fields });
          mapIds.push(mapId);
        }
        return { folderIds, mapIds };
      })();
      const tree = folderTree(ctx, userId);
      return {
        data: {
          folders: applied.folderIds.map((id) => tree.byId.get(id)),
          maps: applied.mapIds.map((id) => mapSummary(findMap(ctx, userId, id)!)),
        },
      };
    },
  );

  app.post<{ Params: { folderId: string } }>("/api/folder/:folderId/map", async (request, reply) => {
    const userId = signedIn(request);
    ownedFolder(ctx, userId, request.params.folderId);
    const body = request.body;
    if (typeof body !== "object" || body === null || Array.isArray(body)) throw badRequest("The body must be a new map record");
    if ("mapId" in body) throw badRequest("A new map gets its identifier from the service: leave mapId out");
    const command = readMapCommand({ ...body, folderId: request.params.folderId });
    const { map } = applyMapCommand(ctx, userId, command);
    return reply.type("application/json").send(fullMapAnswer(ctx, map));
  });
};

const MAP_PATCH_FIELDS = ["name", "icon", "theme", "isInQuickAccess", "folderId", "lastInteraction"] as const;

/** The fields of an offline map edit that a patch applies; anything else in the record is ignored. */
function pickPatch(record: Record<string, unknown>): Record<string, unknown> {
  const patch: Record<string, unknown> = {};
  for (const key of MAP_PATCH_FIELDS) if (record[key] !== undefined) patch[key] = record[key];
  return patch;
}
