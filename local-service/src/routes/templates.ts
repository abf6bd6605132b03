import type { FastifyPluginAsync } from "fastify";
import type { ServiceContext } from "../context.js";
import { signedIn } from "../http/auth.js";
import { createTemplate, deleteTemplate, listTemplates, readTemplateWrite, templateRecord, updateTemplate } from "../library/templates.js";

const PATH = "/api/templateAndSnippet";
type RecordParams = { Params: { id: string } };

/** The signed-in user's templates and snippets. */
export const templateRoutes: FastifyPluginAsync<ServiceContext> = async (app, ctx) => {
  app.get(PATH, async (request) => ({ data: listTemplates(ctx, signedIn(request)).map(templateRecord) }));

  app.post(PATH, async (request) => {
    const userId = signedIn(request);
    return { data: templateRecord(createTemplate(ctx, userId, readTemplateWrite(request.body))) };
  });

  app.put<RecordParams>(`${PATH}/:id`, async (request) => {
    const userId = signedIn(request);
    return { data: templateRecord(updateTemplate(ctx, userId, request.params.id, readTemplateWrite(request.body))) };
  });

  app.delete<RecordParams>(`${PATH}/:id`, async (request) => ({ data: templateRecord(deleteTemplate(ctx, signedIn(request), request.params.id)) }));
};
