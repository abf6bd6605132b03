/**
 * A new stack holding one image, for pastes and pictures put on the clipboard. It lives
 * below the `mapStore` facade so that the clipboard and paste code can build one without
 * importing the viewport and selection operations.
 */
import type { ImageItemData, Position, StackData, TSize } from "./types";
import { getMapContent } from "./mapDocument";
import { storeEntity } from "./entityValues";
import { ItemClass } from "../CoreComponents/Item/noteUtils";
import { StackObj } from "../CoreComponents/stacks/stackUtils";

export interface ImageStackOptions {
  areaId?: string;
  mapId?: string;
  addToMap?: boolean;
}

/**
 * A new stack holding one image item of the given size. Only with `addToMap` is it
 * appended to the map (default the open map).
 */
export function createNewImageAndNewStack(
  position: Position,
  dataUrl: string,
  size: TSize,
  { areaId, mapId, addToMap = false }: ImageStackOptions = {},
): StackData {
  const image = new ItemClass({
    newNote: true,
    type: "Image",
    slateContent: [{ type: "Image", url: dataUrl, alt: "image data", children: [{ text: "images" }] }],
    style: { customWidth: size.width, height: size.height },
  }) as ImageItemData;
  const stack = new StackObj(position, undefined, [image], false, areaId);
  if (addToMap) getMapContent(mapId)?.stacks.push(storeEntity(stack));
  return stack;
}
