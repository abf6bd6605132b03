/**
 * Making a template from the selection of the open map: a free command is drawn first, then a
 * silent picture of the selection is uploaded, then the cluster is sent with the picture's
 * address, and the dialog opens on the list.
 */
import { logger } from "quillo-common-components";
import { toast } from "sonner";
import { UPLOAD_FAILED, uploadUrl } from "../../api/uploadUrl";
import { toggleTemplateAndSnippetModal } from "../../stores/dashboardStore";
import { selectedContentRef } from "../../stores/selectedContentRef";
import { selectedContentsStore } from "../../stores/selectionStore";
import { takeMapshotAndSaveToClipboard } from "../MapTools/mapShotCapture";
import { COMMAND_TAKEN, generateUniqueCommand, validateCommand, type NewTemplate, type TemplateKind } from "./templatesAndSnippets";

export const TOO_FEW_SELECTED = "Please select at least 2 items to create a template from";
export const NOTHING_TO_PICTURE = "Please select items to create a template from";
export const TEMPLATE_FAILED = "Failed to create template image";
/** Grown on every side of the selection's box before the picture is taken, in window pixels. */
export const TEMPLATE_PICTURE_MARGIN = 20;
/** How many random commands are drawn before giving up. */
export const COMMAND_DRAWS = 10;

/** A random command of the kind that no record (built-ins included) has, or none after ten draws. */
export function drawFreeCommand(kind: TemplateKind, records?: unknown, random: () => number = Math.random): string | undefined {
  for (let draw = 0; draw < COMMAND_DRAWS; draw++) {
    const command = generateUniqueCommand(kind, random);
    if (validateCommand(command, undefined, records).isValid) return command;
  }
  return undefined;
}

/** Sends the create request; rejects when it failed (the request shows its own texts). */
export type CreateTemplateRequest = (body: NewTemplate) => Promise<unknown>;

/**
 * Creates a template from the open map's selection. The command is drawn and checked before
 * anything is captured or uploaded, so a refused command leaves nothing behind on the service.
 */
export async function createTemplateFn(create: CreateTemplateRequest, records?: unknown): Promise<void> {
  if (selectedContentsStore.getLength() <= 1) {
    toast.error(TOO_FEW_SELECTED);
    return;
  }
  const box = selectedContentRef.getSelectedItemBoundingBox();
  if (!box) {
    toast.error(NOTHING_TO_PICTURE);
    return;
  }
  const command = drawFreeCommand("template", records);
  if (!command) {
    toast.error(COMMAND_TAKEN);
    return;
  }

  let picture: string | undefined;
  const capturing = toast.loading("Taking template screenshot...");
  try {
    await takeMapshotAndSaveToClipboard({
      quality: 1,
      x: box.x - TEMPLATE_PICTURE_MARGIN,
      y: box.y - TEMPLATE_PICTURE_MARGIN,
      width: box.width + 2 * TEMPLATE_PICTURE_MARGIN,
      height: box.height + 2 * TEMPLATE_PICTURE_MARGIN,
      silent: true,
      callBack: (dataUrl) => (picture = dataUrl),
    });
  } finally {
    toast.dismiss(capturing);
  }
  if (picture === undefined) {
    toast.error(TEMPLATE_FAILED);
    return;
  }

  const uploading = toast.loading("Creating template image...");
  try {
    const imageUrl = await uploadUrl({ ImageBase64: picture.slice(picture.indexOf(",") + 1) });
    if (imageUrl === UPLOAD_FAILED) return;
    if (!imageUrl) throw new Error("The upload gave no address");
    // The cluster as it is now, once the picture is up: what a copy would take.
    const cluster = selectedContentsStore.extractSelectedObject();
    const body: NewTemplate = {
      type: "template",
      command,
      content: {
        templateItem: {
          items: { areas: Object.values(cluster.AREA.objects), connections: Object.values(cluster.CONNECTION.objects), stacks: Object.values(cluster.STACK.objects) },
          boundingBox: cluster.metaData.boundingBox,
        },
      },
      imageUrl,
    };
    let failure: unknown;
    await create(body).catch((error: unknown) => (failure = error ?? new Error("The template was not created")));
    // Settled either way: the dialog shows the list, with the new template when it was made.
    toggleTemplateAndSnippetModal();
    if (failure !== undefined) throw failure;
  } catch (error) {
    logger.error("The template was not created:", error);
    toast.error(TEMPLATE_FAILED);
  } finally {
    toast.dismiss(uploading);
  }
}
