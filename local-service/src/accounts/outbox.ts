import { mkdirSync, writeFileSync } from "node:fs";
import { randomBytes } from "node:crypto";
import { join } from "node:path";

export interface Mail {
  to: string;
  subject: string;
  text: string;
}

/** Where the service's mails go: files in a folder, or nowhere. */
export interface Outbox {
  send(mail: Mail, at: Date): void;
}

export const droppingOutbox: Outbox = { send: () => {} };

/** Writes each mail as a file readable by its owner only (it can carry a reset code). */
export function folderOutbox(dir: string): Outbox {
  mkdirSync(dir, { recursive: true, mode: 0o700 });
  return {
    send(mail, at) {
      const name = `${at.toISOString().replace(/[:.]/g, "-")}-${randomBytes(4).toString("hex")}.eml`;
      const text = `To: ${mail.to}\nSubject: ${mail.subject}\nDate: ${at.toUTCString()}\n\n${mail.text}\n`;
      writeFileSync(join(dir, name), text, { mode: 0o600, flag: "wx" });
    },
  };
}
