import { describe, expect, it } from "vitest";
import { confirmStep, enterInTitle, INITIAL_CREATION, type CreationKind, type CreationState } from "./folderMapCreationFlow";

const S = (folder: CreationState["folder"], map: CreationState["map"]): CreationState => ({ folder, map });

describe("the inline creation flow", () => {
  it.each<[string, CreationState, CreationKind, string, CreationState, boolean, boolean]>([
    ["a folder confirm opens its title step", INITIAL_CREATION, "folder", "", S("titleInput", "createMapButton"), false, true],
    ["a map confirm opens its title step", INITIAL_CREATION, "map", "", S("createFolderButton", "titleInput"), false, true],
    ["starting the folder ends the map's title step", S("createFolderButton", "titleInput"), "folder", "x", S("titleInput", "createMapButton"), false, true],
    ["starting the map ends the folder's icon step", S("iconOrEmojiSelection", "createMapButton"), "map", "x", S("createFolderButton", "titleInput"), false, true],
    ["an empty title stays in the title step", S("titleInput", "createMapButton"), "folder", "", S("titleInput", "createMapButton"), false, false],
    ["a blank title is a title", S("titleInput", "createMapButton"), "folder", "  ", S("iconOrEmojiSelection", "createMapButton"), false, false],
    ["a title moves on to the icon step", S("createFolderButton", "titleInput"), "map", "Trip", S("createFolderButton", "iconOrEmojiSelection"), false, false],
    ["the icon step creates", S("iconOrEmojiSelection", "createMapButton"), "folder", "Work", S("iconOrEmojiSelection", "createMapButton"), true, false],
    ["the icon step with an empty title creates nothing", S("createFolderButton", "iconOrEmojiSelection"), "map", "", S("createFolderButton", "iconOrEmojiSelection"), false, false],
  ])("%s", (_name, state, kind, title, next, create, enteredTitle) => {
    expect(confirmStep(state, kind, title)).toEqual({ state: next, create, enteredTitle });
  });

  it("Enter in a title field moves whichever control is in its title step, whatever the title", () => {
    expect(enterInTitle(S("titleInput", "createMapButton"))).toEqual(S("iconOrEmojiSelection", "createMapButton"));
    expect(enterInTitle(S("createFolderButton", "titleInput"))).toEqual(S("createFolderButton", "iconOrEmojiSelection"));
    expect(enterInTitle(INITIAL_CREATION)).toEqual(INITIAL_CREATION);
  });
});
