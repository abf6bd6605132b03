import { describe, expect, it } from "vitest";
import { ROOT_PSEUDO_FOLDER_ID } from "../titleChain";
import { canDragCard, dropAction, TASKS_DROP_REFUSAL, type CardRef } from "./dropRules";

const folder = (id: string, name = id): CardRef => ({ kind: "folder", id, name });
const map = (id: string, name = id): CardRef => ({ kind: "map", id, name });

describe("dropping a card", () => {
  it.each<[string, CardRef, CardRef, ReturnType<typeof dropAction>]>([
    ["a map onto a map", map("m1"), map("m2"), { do: "nothing" }],
    ["a folder onto a map", folder("f1"), map("m2"), { do: "nothing" }],
    ["a folder onto itself", folder("f1"), folder("f1"), { do: "nothing" }],
    ["a map onto the overview's root card", map("m1"), folder(ROOT_PSEUDO_FOLDER_ID, "Root"), { do: "nothing" }],
    ["a folder onto the overview's root card", folder("f1"), folder(ROOT_PSEUDO_FOLDER_ID, "Root"), { do: "nothing" }],
    ["a map onto Tasks", map("m1"), folder("t", "Tasks"), { do: "refuse", message: TASKS_DROP_REFUSAL }],
    ["a folder onto Tasks", folder("f1"), folder("t", "Tasks"), { do: "refuse", message: TASKS_DROP_REFUSAL }],
    ["a map onto a folder named tasks in lower case", map("m1"), folder("t", "tasks"), { do: "move", kind: "map", id: "m1", targetFolderId: "t" }],
    ["a map onto a folder", map("m1"), folder("f2"), { do: "move", kind: "map", id: "m1", targetFolderId: "f2" }],
    ["a folder onto another folder", folder("f1"), folder("f2"), { do: "move", kind: "folder", id: "f1", targetFolderId: "f2" }],
  ])("%s", (_name, dragged, target, expected) => {
    expect(dropAction(dragged, target)).toEqual(expected);
  });

  it.each<[CardRef, string, boolean]>([
    [map("m1"), "/dashboard", true],
    [folder("f1"), "/dashboard/folder/f2", true],
    [folder("t", "Tasks"), "/dashboard", false],
    [map("m1", "Tasks"), "/dashboard", true],
    [map("m1"), "/map/m2", false],
  ])("a drag of %j on %s starts: %s", (card, pathname, allowed) => {
    expect(canDragCard(card, pathname)).toBe(allowed);
  });
});
