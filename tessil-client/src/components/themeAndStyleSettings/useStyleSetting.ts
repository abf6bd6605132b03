/**
 * One style-shortcut row: its working copy, edited in place and sent whole whenever it differs
 * from the copy last saved, and the row's operations.
 */
import { useEffect, useMemo, useRef, useState } from "react";
import { toast } from "sonner";
import { useDebouncedCallback } from "use-debounce";
import { handleGlobalStyleHotkeys } from "../../CoreComponents/Hotkeys/themeHotkeys";
import { dashboardStore } from "../../stores/dashboardStore";
import { creatingItemMode } from "../../stores/modeStore";
import { selectedContentsStore } from "../../stores/selectionStore";
import { isShortcutUsed } from "../../stores/shortcutConfigStore";
import type { StyleShortcut } from "../../stores/types";
import { getRandomQuote } from "../../utils/mapStoreFN/mapStoreFN_styleShortcuts";
import { editorTextOf, mergeEditedStyle, STYLE_OBJECT_ERROR } from "./styleObjectText";
import type { SectionTitle, StyleShortcutWrites } from "./useStyleShortcutWrites";

export type { SectionTitle } from "./useStyleShortcutWrites";
export type ShortcutField = "shortcut" | "alternativeShortcut";

/** How long the name and the style text wait after the last key before they change the copy. */
export const EDIT_SETTLE_MS = 500;
export const SHORTCUT_TAKEN = "Shortcut combination already taken!";
export const NOTHING_SELECTED = "You have no selected Item";

const closeDialog = () => void (dashboardStore.themeStyleShortcutModal = false);

export function useStyleSetting(record: StyleShortcut, sectionTitle: SectionTitle, writes: StyleShortcutWrites) {
  const [item, setItem] = useState(record);
  const [itemTitle, setItemTitle] = useState(record.name ?? "");
  const [css, setCssText] = useState(() => editorTextOf(record.styleObject));
  const [randomQuote] = useState(getRandomQuote);
  const itemNow = useRef(item);
  itemNow.current = item;

  // The copy last saved, and the one on its way, as JSON text: a change sends once, and a
  // failed save leaves the saved copy as it was so the next change sends everything again.
  const saved = useRef(JSON.stringify(record));
  const sending = useRef<string | undefined>(undefined);
  useEffect(() => {
    const text = JSON.stringify(item);
    if (!item.id || text === saved.current || text === sending.current) return;
    sending.current = text;
    writes
      .update(sectionTitle, item)
      .then(() => void (saved.current = text))
      .catch(() => {})
      .finally(() => {
        if (sending.current === text) sending.current = undefined;
      });
    // Only a new working copy sends; the row's section and writes do not change.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [item]);

  const commitName = useDebouncedCallback((name: string) => setItem((current) => ({ ...current, name })), EDIT_SETTLE_MS);
  const commitCss = useDebouncedCallback((text: string) => {
    const result = mergeEditedStyle(itemNow.current.styleObject, text);
    if (!result.ok) {
      toast.error(STYLE_OBJECT_ERROR);
      return;
    }
    setItem((current) => ({ ...current, styleObject: result.styleObject }));
  }, EDIT_SETTLE_MS);

  const [deleting, setDeleting] = useState(false);
  const deletingNow = useRef(false);

  // The operations keep their identity across renders: the row's memoised parts stay put while
  // the user types in the name box.
  const operations = useMemo(
    () => ({
      setActive: (isActive: boolean) => setItem((current) => ({ ...current, isActive })),
      setTitle: (text: string) => {
        setItemTitle(text);
        commitName(text);
      },
      setCss: (text: string) => {
        setCssText(text);
        commitCss(text);
      },
      handleSaveShortcut: (field: ShortcutField, text: string) => {
        if (text === "") return;
        if (isShortcutUsed(text)) {
          toast.error(SHORTCUT_TAKEN);
          return;
        }
        setItem((current) => ({ ...current, [field]: text }));
      },
      handleDeleteStyleShortcut: () => {
        const { id } = itemNow.current;
        if (deletingNow.current || !id) return;
        deletingNow.current = true;
        setDeleting(true);
        // After a success the refreshed list no longer holds the row; after a failure it stays.
        writes
          .remove(sectionTitle, id)
          .catch(() => {})
          .finally(() => {
            deletingNow.current = false;
            setDeleting(false);
          });
      },
      addStyleToSelectedItems: () => {
        if (selectedContentsStore.getLength() === 0) {
          toast.error(NOTHING_SELECTED);
          return;
        }
        handleGlobalStyleHotkeys(itemNow.current);
        closeDialog();
      },
      placeSampleNote: () => {
        closeDialog();
        creatingItemMode.activate({ item: itemNow.current, randomQuote });
      },
    }),
    [commitName, commitCss, sectionTitle, writes, randomQuote],
  );

  return { active: item.isActive ?? false, item, itemTitle, css, randomQuote, isDeleting: deleting, ...operations };
}
