import Database from "better-sqlite3";

export type Db = Database.Database;

/**
 * Schema steps, applied in order. A database remembers how many it has applied in
 * `user_version`; append new steps, never edit an applied one.
 */
const MIGRATIONS: readonly string[] = [
  `CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);`,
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
