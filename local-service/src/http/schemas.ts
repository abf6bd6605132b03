/** Shared pieces of the JSON schemas that check request bodies. */

export const text = { type: "string" } as const;
export const nonEmptyText = { type: "string", minLength: 1 } as const;
export const iconSchema = { type: "object" } as const;
export const idList = { type: "array", items: nonEmptyText } as const;

/** An object body with the given properties, of which `required` must be present. */
export function bodySchema(properties: Record<string, object>, required: string[] = []) {
  return { body: { type: "object", properties, required } };
}

/** E-mail addresses: one "@", no blanks or control characters (they go into mail headers). */
export const emailSchema = { type: "string", minLength: 3, maxLength: 254, pattern: "^[^\\s@\\x00-\\x1f]+@[^\\s@\\x00-\\x1f]+$" } as const;
