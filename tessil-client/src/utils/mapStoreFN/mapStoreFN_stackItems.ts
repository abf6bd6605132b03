/**
 * Stacking the selected notes of several stacks into one, and moving and selecting items
 * within a stack. The stack operations fill these in; until then they change nothing.
 */
import type { StackData } from "../../stores/types";

export function useStackItems(_mapId: string | null | undefined): { stackItems: () => void } {
  return { stackItems: () => {} };
}

export function moveItemInStackUp(_selectedIds: readonly string[], _stacks: readonly StackData[]): void {}

export function moveItemInStackDown(_selectedIds: readonly string[], _stacks: readonly StackData[]): void {}

export function selectOrDeselectItemsInStackUp(_selectedIds: readonly string[], _stacks: readonly StackData[], _mapId: string | null | undefined): void {}

export function selectOrDeselectItemsInStackDown(_selectedIds: readonly string[], _stacks: readonly StackData[], _mapId: string | null | undefined): void {}
