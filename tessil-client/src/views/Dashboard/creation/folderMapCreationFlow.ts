/** The steps of one inline creation control. "emojiInputTemp" exists in the design and is never entered. */
export type folderMapCreationFlow = "createFolderButton" | "createMapButton" | "titleInput" | "emojiInputTemp" | "iconOrEmojiSelection";

export type CreationKind = "folder" | "map";

/** Both controls of the folder page; they share one title. */
export interface CreationState {
  folder: folderMapCreationFlow;
  map: folderMapCreationFlow;
}

export const BUTTON_STEP: Record<CreationKind, folderMapCreationFlow> = { folder: "createFolderButton", map: "createMapButton" };
export const INITIAL_CREATION: CreationState = { folder: BUTTON_STEP.folder, map: BUTTON_STEP.map };

const other = (kind: CreationKind): CreationKind => (kind === "folder" ? "map" : "folder");
const isActive = (step: folderMapCreationFlow) => step === "titleInput" || step === "iconOrEmojiSelection";

/** What a confirm on the control of `kind` leads to: the next state, and whether to create now. */
export interface ConfirmOutcome {
  state: CreationState;
  create: boolean;
  /** The control has just entered its title step (its field takes the focus). */
  enteredTitle: boolean;
}

/** A confirm (click, or Enter on the button) on the control of `kind`. */
export function confirmStep(state: CreationState, kind: CreationKind, title: string): ConfirmOutcome {
  const step = state[kind];
  if (step === BUTTON_STEP[kind]) {
    const otherKind = other(kind);
    const otherStep = isActive(state[otherKind]) ? BUTTON_STEP[otherKind] : state[otherKind];
    return { state: { ...state, [kind]: "titleInput", [otherKind]: otherStep } as CreationState, create: false, enteredTitle: true };
  }
  if (step === "titleInput") {
    if (title === "") return { state, create: false, enteredTitle: false };
    return { state: { ...state, [kind]: "iconOrEmojiSelection" }, create: false, enteredTitle: false };
  }
  if (step === "iconOrEmojiSelection") return { state, create: title !== "", enteredTitle: false };
  return { state, create: false, enteredTitle: false };
}

/** Enter in a title field: whichever control is in its title step moves on, whatever the title. */
export function enterInTitle(state: CreationState): CreationState {
  return {
    folder: state.folder === "titleInput" ? "iconOrEmojiSelection" : state.folder,
    map: state.map === "titleInput" ? "iconOrEmojiSelection" : state.map,
  };
}
