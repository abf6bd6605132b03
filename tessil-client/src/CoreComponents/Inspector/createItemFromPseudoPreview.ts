/** Places the pending style preset of item-creation mode; the pickers subsystem fills this in. */
export function createItemFromPseudoPreview(_mapId: string): void {}
