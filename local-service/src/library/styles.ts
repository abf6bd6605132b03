/**
 * The user's themes, the user's global list of style shortcuts and each map's own style
 * shortcuts. Every lookup is scoped to the signed-in user: another user's record answers as an
 * unknown one. Bodies are checked whole before anything is written.
 */
import { randomUUID } from "node:crypto";
import type { ServiceContext } from "../context.js";
import { isoText } from "../context.js";
import { badRequest, notFound } from "../http/errors.js";

/** The theme every account starts with. */
export const STARTING_THEME = { name: "Default", canvasBackground: "#1E1D1D", defaultColor: "#ffffff", defaultItemWidth: 250, fontSize: "16px" } as const;

const MAX_THEME_TEXT = 32;

interface ThemeRow {
  theme_id: string;
  name: string;
  canvas_background: string;
  default_color: string;
  default_item_width: number;
  font_size: string;
  version: number;
  account_id: string;
}

interface ShortcutRow {
  shortcut_id: string;
  name: string;
  shortcut: string;
  alternative_shortcut: string;
  style_object: string;
  is_active: number;
}

interface CategoryRow {
  category_id: string;
  created_at: string;
  updated_at: string;
  version: number;
  account_id: string;
}

export interface ThemeRecord {
  _id: string;
  id: string;
  name: string;
  accountId: string;
  userId: string;
  canvasBackground: string;
  defaultColor: string;
  defaultItemWidth: number;
  fontSize: string;
  __v: number;
}

export interface StyleShortcutRecord {
  _id: string;
  id: string;
  isActive: boolean;
  name: string;
  styleObject: string;
  shortcut: string;
  alternativeShortcut: string;
}

/** A style shortcut as a body gives it; its identifiers are the service's. */
export type StyleShortcutInput = Omit<StyleShortcutRecord, "_id" | "id">;

export interface ThemeChange {
  canvasBackground?: string;
  defaultColor?: string;
  defaultItemWidth?: number;
  fontSize?: string;
}

const isObject = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null && !Array.isArray(value);

const themeRecord = (row: ThemeRow): ThemeRecord => ({
  _id: row.theme_id,
  id: row.theme_id,
  name: row.name,
  accountId: row.account_id,
  userId: row.account_id,
  canvasBackground: row.canvas_background,
  defaultColor: row.default_color,
  defaultItemWidth: row.default_item_width,
  fontSize: row.font_size,
  __v: row.version,
});

const shortcutRecord = (row: ShortcutRow): StyleShortcutRecord => ({
  _id: row.shortcut_id,
  id: row.shortcut_id,
  isActive: row.is_active === 1,
  name: row.name,
  styleObject: row.style_object,
  shortcut: row.shortcut,
  alternativeShortcut: row.alternative_shortcut,
});

/** Reads one style shortcut of a body: text `name`, `shortcut` and `styleObject`; the rest optional. */
export function readStyleShortcut(value: unknown, where: string): StyleShortcutInput {
  if (!isObject(value)) throw badRequest(`${where} must be an object`);
  for (const key of ["name", "shortcut", "styleObject"] as const) {
    if (typeof value[key] !== "string") throw badRequest(`${where}.${key} must be a text`);
  }
  const alternative = value.alternativeShortcut;
  if (alternative !== undefined && alternative !== null && typeof alternative !== "string") throw badRequest(`${where}.alternativeShortcut must be a text`);
  if (value.isActive !== undefined && typeof value.isActive !== "boolean") throw badRequest(`${where}.isActive must be a boolean`);
  return {
    name: value.name as string,
    shortcut: value.shortcut as string,
    styleObject: value.styleObject as string,
    alternativeShortcut: (alternative as string | null | undefined) ?? "",
    isActive: value.isActive !== false,
  };
}

export function readStyleShortcuts(value: unknown): StyleShortcutInput[] {
  if (!Array.isArray(value)) throw badRequest("shortcuts must be a list");
  return value.map((each, index) => readStyleShortcut(each, `shortcuts[${index}]`));
}

export function readShortcutIds(value: unknown): string[] {
  if (!Array.isArray(value) || !value.every((id) => typeof id === "string")) throw badRequest("shortcutIds must be a list of identifiers");
  return value;
}

/** The theme fields of a change, each optional and checked: colours and font size short texts, the width a finite number. */
export function readThemeChange(value: unknown): ThemeChange {
  if (!isObject(value)) throw badRequest("theme must be an object");
  const change: ThemeChange = {};
  for (const key of ["canvasBackground", "defaultColor", "fontSize"] as const) {
    const field = value[key];
    if (field === undefined) continue;
    if (typeof field !== "string" || field.length > MAX_THEME_TEXT) throw badRequest(`theme.${key} must be a text of at most ${MAX_THEME_TEXT} characters`);
    change[key] = field;
  }
  const width = value.defaultItemWidth;
  if (width !== undefined) {
    if (typeof width !== "number" || !Number.isFinite(width)) throw badRequest("theme.defaultItemWidth must be a finite number");
    change.defaultItemWidth = width;
  }
  return change;
}

/** The starting theme and an empty global list of a new account. */
export function createStartingStyles(ctx: ServiceContext, userId: number, now: string): void {
  ctx.db.prepare("INSERT INTO style_categories (user_id, category_id, created_at, updated_at) VALUES (?, ?, ?, ?)").run(userId, randomUUID(), now, now);
  const { name, canvasBackground, defaultColor, defaultItemWidth, fontSize } = STARTING_THEME;
  ctx.db
    .prepare(
      `INSERT INTO user_themes (user_id, theme_id, name, canvas_background, default_color, default_item_width, font_size, created_at)
       VALUES (?, ?, ?, ?, ?, ?, ?, ?)`,
    )
    .run(userId, randomUUID(), name, canvasBackground, defaultColor, defaultItemWidth, fontSize, now);
}

const THEME_SELECT = `SELECT t.*, u.public_id AS account_id FROM user_themes t JOIN users u ON u.id = t.user_id`;

export function userThemes(ctx: ServiceContext, userId: number): ThemeRecord[] {
  return (ctx.db.prepare(`${THEME_SELECT} WHERE t.user_id = ? ORDER BY t.id`).all(userId) as ThemeRow[]).map(themeRecord);
}

function findTheme(ctx: ServiceContext, userId: number, themeId: string): ThemeRecord | undefined {
  const row = ctx.db.prepare(`${THEME_SELECT} WHERE t.user_id = ? AND t.theme_id = ?`).get(userId, themeId) as ThemeRow | undefined;
  return row && themeRecord(row);
}

/** A theme of the user by identifier; anyone else's answers as unknown. */
export function ownedThemeId(ctx: ServiceContext, userId: number, themeId: unknown): string {
  if (typeof themeId !== "string" || !findTheme(ctx, userId, themeId)) throw notFound("Theme");
  return themeId;
}

/** The given theme when it is the user's, else the user's first: what a new map names, and what a map without one shows. */
export function themeIdOrFirst(ctx: ServiceContext, userId: number, given: unknown): string | null {
  if (typeof given === "string" && findTheme(ctx, userId, given)) return given;
  const first = ctx.db.prepare("SELECT theme_id FROM user_themes WHERE user_id = ? ORDER BY id LIMIT 1").get(userId) as { theme_id: string } | undefined;
  return first?.theme_id ?? null;
}

export function updateTheme(ctx: ServiceContext, userId: number, themeId: string, change: ThemeChange): ThemeRecord {
  return ctx.db.transaction(() => {
    ownedThemeId(ctx, userId, themeId);
    ctx.db
      .prepare(
        `UPDATE user_themes SET canvas_background = coalesce(?, canvas_background), default_color = coalesce(?, default_color),
                default_item_width = coalesce(?, default_item_width), font_size = coalesce(?, font_size), version = version + 1
         WHERE user_id = ? AND theme_id = ?`,
      )
      .run(change.canvasBackground ?? null, change.defaultColor ?? null, change.defaultItemWidth ?? null, change.fontSize ?? null, userId, themeId);
    return findTheme(ctx, userId, themeId)!;
  })();
}

/** The style shortcuts of the global list (map null) or of one map, in the order they were added. */
function shortcutsOf(ctx: ServiceContext, userId: number, map: number | null): StyleShortcutRecord[] {
  const rows = ctx.db.prepare("SELECT * FROM style_shortcuts WHERE user_id = ? AND map IS ? ORDER BY id").all(userId, map) as ShortcutRow[];
  return rows.map(shortcutRecord);
}

function insertShortcut(ctx: ServiceContext, userId: number, map: number | null, shortcut: StyleShortcutInput): void {
  ctx.db
    .prepare(
      `INSERT INTO style_shortcuts (user_id, map, shortcut_id, name, shortcut, alternative_shortcut, style_object, is_active)
       VALUES (?, ?, ?, ?, ?, ?, ?, ?)`,
    )
    .run(userId, map, randomUUID(), shortcut.name, shortcut.shortcut, shortcut.alternativeShortcut, shortcut.styleObject, Number(shortcut.isActive));
}

function updateShortcut(ctx: ServiceContext, userId: number, map: number | null, shortcutId: string, shortcut: StyleShortcutInput): void {
  const { changes } = ctx.db
    .prepare(
      `UPDATE style_shortcuts SET name = ?, shortcut = ?, alternative_shortcut = ?, style_object = ?, is_active = ?
       WHERE user_id = ? AND map IS ? AND shortcut_id = ?`,
    )
    .run(shortcut.name, shortcut.shortcut, shortcut.alternativeShortcut, shortcut.styleObject, Number(shortcut.isActive), userId, map, shortcutId);
  if (changes === 0) throw notFound("Style shortcut");
}

function deleteShortcuts(ctx: ServiceContext, userId: number, map: number | null, shortcutIds: readonly string[]): void {
  const remove = ctx.db.prepare("DELETE FROM style_shortcuts WHERE user_id = ? AND map IS ? AND shortcut_id = ?");
  for (const id of new Set(shortcutIds)) if (remove.run(userId, map, id).changes === 0) throw notFound("Style shortcut");
}

export interface GlobalStyles {
  theme: ThemeRecord[];
  userGlobalStyles: {
    _id: string;
    id: string;
    styleShortcuts: StyleShortcutRecord[];
    accountId: string;
    createdAt: string;
    updatedAt: string;
    __v: number;
  };
}

/** The user's themes and global list, as one answer. */
export function globalStyles(ctx: ServiceContext, userId: number): GlobalStyles {
  const category = ctx.db
    .prepare("SELECT c.*, u.public_id AS account_id FROM style_categories c JOIN users u ON u.id = c.user_id WHERE c.user_id = ?")
    .get(userId) as CategoryRow | undefined;
  if (!category) throw notFound("Style list");
  return {
    theme: userThemes(ctx, userId),
    userGlobalStyles: {
      _id: category.category_id,
      id: category.category_id,
      styleShortcuts: shortcutsOf(ctx, userId, null),
      accountId: category.account_id,
      createdAt: category.created_at,
      updatedAt: category.updated_at,
      __v: category.version,
    },
  };
}

/** Changes the global list in one transaction, stamping the list, and answers it. */
export function changeGlobalList(ctx: ServiceContext, userId: number, change: () => void): GlobalStyles {
  return ctx.db.transaction(() => {
    change();
    ctx.db.prepare("UPDATE style_categories SET updated_at = ?, version = version + 1 WHERE user_id = ?").run(isoText(ctx.clock.now()), userId);
    return globalStyles(ctx, userId);
  })();
}

export const addGlobalShortcuts = (ctx: ServiceContext, userId: number, shortcuts: readonly StyleShortcutInput[]) =>
  changeGlobalList(ctx, userId, () => shortcuts.forEach((shortcut) => insertShortcut(ctx, userId, null, shortcut)));

export const updateGlobalShortcut = (ctx: ServiceContext, userId: number, shortcutId: string, shortcut: StyleShortcutInput) =>
  changeGlobalList(ctx, userId, () => updateShortcut(ctx, userId, null, shortcutId, shortcut));

export const deleteGlobalShortcuts = (ctx: ServiceContext, userId: number, shortcutIds: readonly string[]) =>
  changeGlobalList(ctx, userId, () => deleteShortcuts(ctx, userId, null, shortcutIds));

/** A map's own style shortcuts, by the map's row; `map` is a map the caller has found as the user's. */
export const mapShortcuts = (ctx: ServiceContext, userId: number, map: number) => shortcutsOf(ctx, userId, map);

export function changeMapShortcuts(ctx: ServiceContext, userId: number, map: number, change: MapShortcutChange): StyleShortcutRecord[] {
  return ctx.db.transaction(() => {
    if (change.kind === "add") insertShortcut(ctx, userId, map, change.shortcut);
    else if (change.kind === "update") updateShortcut(ctx, userId, map, change.shortcutId, change.shortcut);
    else deleteShortcuts(ctx, userId, map, [change.shortcutId]);
    return shortcutsOf(ctx, userId, map);
  })();
}

export type MapShortcutChange =
  | { kind: "add"; shortcut: StyleShortcutInput }
  | { kind: "update"; shortcutId: string; shortcut: StyleShortcutInput }
  | { kind: "delete"; shortcutId: string };

/** The theme a map answers with: the user's theme it names, else the user's first, with the map's own style shortcuts. */
export function mapTheme(ctx: ServiceContext, userId: number, map: number, themeId: string | null): (ThemeRecord & { styleShortcuts: StyleShortcutRecord[] }) | undefined {
  const resolved = themeIdOrFirst(ctx, userId, themeId);
  const theme = resolved === null ? undefined : findTheme(ctx, userId, resolved);
  return theme && { ...theme, styleShortcuts: mapShortcuts(ctx, userId, map) };
}
