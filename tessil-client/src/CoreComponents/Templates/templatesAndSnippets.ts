/**
 * The slash-command look-up of the user's templates and snippets. The records are loaded
 * with the user's account; until they are, nothing is found.
 */
import type { RichTextDocument } from "../../stores/types";

export interface TemplateAndSnippet {
  templateAndSnippetId?: string;
  type: "snippet" | "template";
  command: string;
  content: {
    /** A snippet's document as JSON text. */
    snippetText?: string;
    templateItem?: { items: { areas: unknown[]; stacks: unknown[]; connections: unknown[] } };
  };
  order?: number;
}

let records: readonly TemplateAndSnippet[] = [];

/** Replaces the records the look-up searches. */
export function setTemplatesAndSnippets(list: readonly TemplateAndSnippet[]): void {
  records = list;
}

/** The first record whose command equals `command`, letter case ignored. */
export function extractTemplateAndSnippetByCommand(command: string): TemplateAndSnippet | undefined {
  const wanted = command.toLowerCase();
  return records.find((record) => record.command.toLowerCase() === wanted);
}

/** Places the template named by `command` at the pointer; a snippet or an unknown command does nothing. */
export function extractAndArrangeTemplateItems(command: string, _fromCommandInput = false): void {
  const record = extractTemplateAndSnippetByCommand(command);
  if (record?.type !== "template") return;
  templatePlacements.push(command);
}

/** The commands of the templates asked to be placed, in order; placing them is the template tools'. */
export const templatePlacements: string[] = [];

export type SnippetDocument = RichTextDocument;
