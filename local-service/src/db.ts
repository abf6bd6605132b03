import Database from "better-sqlite3";

export type Db = Database.Database;

/**
 * Schema steps, applied in order. A database remembers how many it has applied in
 * `user_version`; append new steps, never edit an applied one.
 */
export const MIGRATIONS: readonly string[] = [
  `CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);`,
  `CREATE TABLE users (
     id INTEGER PRIMARY KEY,
     public_id TEXT NOT NULL UNIQUE,
     name TEXT NOT NULL,
     email TEXT NOT NULL,
     email_key TEXT NOT NULL UNIQUE,
     password_hash TEXT NOT NULL,
     show_empty_map_overlay INTEGER NOT NULL DEFAULT 1,
     created_at TEXT NOT NULL
   );
   CREATE TABLE tokens (
     hash TEXT PRIMARY KEY,
     user_id INTEGER NOT NULL REFERENCES users (id) ON DELETE CASCADE,
     kind TEXT NOT NULL CHECK (kind IN ('access', 'refresh')),
     expires_at INTEGER NOT NULL,
     retired_at INTEGER
   );
   CREATE INDEX tokens_by_expiry ON tokens (expires_at);
   CREATE INDEX tokens_by_user ON tokens (user_id);
   CREATE TABLE reset_codes (
     user_id INTEGER PRIMARY KEY REFERENCES users (id) ON DELETE CASCADE,
     salt TEXT NOT NULL,
     code_hash TEXT NOT NULL,
     expires_at INTEGER NOT NULL,
     wrong_tries INTEGER NOT NULL DEFAULT 0
   );
   CREATE TABLE folders (
     id INTEGER PRIMARY KEY,
     user_id INTEGER NOT NULL REFERENCES users (id) ON DELETE CASCADE,
     folder_id TEXT NOT NULL,
     parent_id INTEGER REFERENCES folders (id) ON DELETE CASCADE,
     name TEXT NOT NULL,
     icon TEXT,
     folder_type TEXT,
     is_in_quick_access INTEGER NOT NULL DEFAULT 0,
     most_recent_interaction TEXT NOT NULL,
     created_at TEXT NOT NULL,
     UNIQUE (user_id, folder_id)
   );
   CREATE INDEX folders_by_parent ON folders (parent_id);
   CREATE TABLE maps (
     id INTEGER PRIMARY KEY,
     user_id INTEGER NOT NULL REFERENCES users (id) ON DELETE CASCADE,
     map_id TEXT NOT NULL,
     folder_id INTEGER REFERENCES folders (id) ON DELETE CASCADE,
     name TEXT NOT NULL,
     icon TEXT,
     canvas TEXT,
     theme TEXT,
     map_preview TEXT,
     is_in_quick_access INTEGER NOT NULL DEFAULT 0,
     version NUMERIC NOT NULL DEFAULT 1,
     created_at TEXT NOT NULL,
     last_interaction TEXT NOT NULL,
     last_sync TEXT NOT NULL,
     UNIQUE (user_id, map_id)
   );
   CREATE INDEX maps_by_folder ON maps (folder_id);
   CREATE TABLE map_entities (
     map INTEGER NOT NULL REFERENCES maps (id) ON DELETE CASCADE,
     kind TEXT NOT NULL,
     entity_id TEXT NOT NULL,
     position INTEGER NOT NULL,
     data TEXT NOT NULL,
     PRIMARY KEY (map, kind, entity_id)
   ) WITHOUT ROWID;
   CREATE INDEX map_entities_in_order ON map_entities (map, kind, position);
   CREATE TABLE blobs (
     name TEXT PRIMARY KEY,
     user_id INTEGER NOT NULL REFERENCES users (id) ON DELETE CASCADE,
     content_type TEXT NOT NULL,
     bytes BLOB NOT NULL,
     created_at TEXT NOT NULL
   );`,
  // Tokens of one sign-in, through all its refreshes, share a family: sign-out and a reused
  // refresh token end them together. Earlier tokens each start a family of their own.
  `ALTER TABLE tokens ADD COLUMN family TEXT;
   UPDATE tokens SET family = hash;
   CREATE INDEX tokens_by_family ON tokens (family);
   CREATE TABLE reset_limits (
     user_id INTEGER PRIMARY KEY REFERENCES users (id) ON DELETE CASCADE,
     wrong_since INTEGER NOT NULL DEFAULT 0,
     wrong_tries INTEGER NOT NULL DEFAULT 0,
     sent_since INTEGER NOT NULL DEFAULT 0,
     sent_codes INTEGER NOT NULL DEFAULT 0
   );`,
  // Each user's copy of the shortcut configuration, as the client last wrote it.
  `CREATE TABLE shortcut_configs (
     user_id INTEGER PRIMARY KEY REFERENCES users (id) ON DELETE CASCADE,
     configuration TEXT NOT NULL,
     updated_at TEXT NOT NULL
   );`,
  // When the service last wrote each entity, and which entities were deleted when: a
  // whole-map post is merged entity by entity against them.
  `ALTER TABLE map_entities ADD COLUMN written_at TEXT NOT NULL DEFAULT '';
   CREATE TABLE map_deletions (
     map INTEGER NOT NULL REFERENCES maps (id) ON DELETE CASCADE,
     kind TEXT NOT NULL,
     entity_id TEXT NOT NULL,
     deleted_at TEXT NOT NULL,
     PRIMARY KEY (map, kind, entity_id)
   ) WITHOUT ROWID;`,
  // Each user's themes and global list of style shortcuts, and each map's own style shortcuts
  // (map set). A map names its theme by identifier. Existing accounts get the starting theme
  // (the values of STARTING_THEME in library/styles.ts) and an empty list.
  `CREATE TABLE user_themes (
     id INTEGER PRIMARY KEY,
     user_id INTEGER NOT NULL REFERENCES users (id) ON DELETE CASCADE,
     theme_id TEXT NOT NULL,
     name TEXT NOT NULL,
     canvas_background TEXT NOT NULL,
     default_color TEXT NOT NULL,
     default_item_width REAL NOT NULL,
     font_size TEXT NOT NULL,
     version INTEGER NOT NULL DEFAULT 0,
     created_at TEXT NOT NULL,
     UNIQUE (user_id, theme_id)
   );
   CREATE TABLE style_categories (
     user_id INTEGER PRIMARY KEY REFERENCES users (id) ON DELETE CASCADE,
     category_id TEXT NOT NULL,
     created_at TEXT NOT NULL,
     updated_at TEXT NOT NULL,
     version INTEGER NOT NULL DEFAULT 0
   );
   CREATE TABLE style_shortcuts (
     id INTEGER PRIMARY KEY,
     user_id INTEGER NOT NULL REFERENCES users (id) ON DELETE CASCADE,
     map INTEGER REFERENCES maps (id) ON DELETE CASCADE,
     shortcut_id TEXT NOT NULL,
     name TEXT NOT NULL,
     shortcut TEXT NOT NULL,
     alternative_shortcut TEXT NOT NULL,
     style_object TEXT NOT NULL,
     is_active INTEGER NOT NULL,
     UNIQUE (user_id, shortcut_id)
   );
   CREATE INDEX style_shortcuts_by_owner ON style_shortcuts (user_id, map);
   ALTER TABLE maps ADD COLUMN theme_id TEXT;
   INSERT INTO style_categories (user_id, category_id, created_at, updated_at)
     SELECT id, lower(hex(randomblob(16))), created_at, created_at FROM users;
   INSERT INTO user_themes (user_id, theme_id, name, canvas_background, default_color, default_item_width, font_size, created_at)
     SELECT id, lower(hex(randomblob(16))), 'Default', '#1E1D1D', '#ffffff', 250, '16px', created_at FROM users;`,
  // The address of the account's profile picture, when one was uploaded.
  `ALTER TABLE users ADD COLUMN avatar TEXT;`,
  // Mapshots: a picture of part of a map (in blobs) with the view it was taken at. The map is
  // named by its public id and may not have reached the service yet.
  `CREATE TABLE mapshots (
     id INTEGER PRIMARY KEY,
     mapshot_id TEXT NOT NULL UNIQUE,
     user_id INTEGER NOT NULL REFERENCES users (id) ON DELETE CASCADE,
     map_id TEXT NOT NULL,
     map_name TEXT NOT NULL,
     name TEXT NOT NULL,
     zoom_level REAL NOT NULL,
     positions TEXT NOT NULL,
     blob_name TEXT NOT NULL,
     created_at TEXT NOT NULL,
     updated_at TEXT NOT NULL
   );
   CREATE INDEX mapshots_by_map ON mapshots (user_id, map_id, id);`,
  // The client's stamp of the change that wrote (or deleted) each entity: a save that arrives
  // late, after a newer change of the entity, does not undo it.
  `ALTER TABLE map_entities ADD COLUMN stamped_at TEXT NOT NULL DEFAULT '';
   ALTER TABLE map_deletions ADD COLUMN stamped_at TEXT NOT NULL DEFAULT '';`,
  // The user's templates and snippets: a slash command with its content (JSON text), listed by
  // `sort_order`.
  `CREATE TABLE templates_and_snippets (
     id INTEGER PRIMARY KEY,
     record_id TEXT NOT NULL UNIQUE,
     user_id INTEGER NOT NULL REFERENCES users (id) ON DELETE CASCADE,
     type TEXT NOT NULL,
     command TEXT NOT NULL,
     content TEXT NOT NULL,
     image_url TEXT NOT NULL,
     sort_order INTEGER NOT NULL,
     created_at TEXT NOT NULL,
     updated_at TEXT NOT NULL
   );
   CREATE INDEX templates_and_snippets_by_owner ON templates_and_snippets (user_id, sort_order);`,
];

export function openDatabase(file: string): Db {
  const db = new Database(file);
  if (file !== ":memory:") db.pragma("journal_mode = WAL");
  db.pragma("foreign_keys = ON");
  migrate(db);
  return db;
}

export function migrate(db: Db): void {
  const applied = db.pragma("user_version", { simple: true }) as number;
  if (applied > MIGRATIONS.length) {
    throw new Error(`database schema version ${applied} is newer than this service (${MIGRATIONS.length})`);
  }
  const step = db.transaction((sql: string, version: number) => {
    db.exec(sql);
    db.pragma(`user_version = ${version}`);
  });
  MIGRATIONS.slice(applied).forEach((sql, i) => step(sql, applied + i + 1));
}

export const SCHEMA_VERSION = MIGRATIONS.length;
