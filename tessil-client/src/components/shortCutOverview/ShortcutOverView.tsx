import { forwardRef, Fragment, useImperativeHandle, useMemo, useState, type KeyboardEvent as ReactKeyboardEvent } from "react";
import { toast } from "sonner";
import { useSnapshot } from "valtio";
import { isOnline, logger } from "quillo-common-components";
import { SHORTCUT_CATEGORIES, type ShortcutCategory, type ShortcutConfig } from "../../constants/hotKeys";
import {
  detectShortcutConflicts,
  resetShortcuts,
  saveShortcutConfig,
  setShortcutFields,
  shortcutConfigStore,
  updateShortcut,
  type ShortcutField,
} from "../../stores/shortcutConfigStore";
import { deepClone } from "../../utils/helpers/deepClone";
import { Badge } from "../../ShadcnComponents/badge";
import { Button } from "../../ShadcnComponents/button";
import { Table, TableBody, TableCell, TableHead, TableHeader, TableRow } from "../../ShadcnComponents/table";
import { useActionConfirmation } from "../ActionConfirmation/ActionConfirmationProvider";
import { countChanges, inConflict, OVERVIEW_SECTIONS, revertTo, sectionRows, startingValues, type OverviewRow } from "./overviewModel";
import { shownShortcut } from "./shortcutKeys";
import { SingleShortcutItem } from "./SingleShortcutItem";
import { useResetShortcutConfig, useUpdateShortcutConfig } from "./shortcutConfigRequests";

export interface ShortcutOverViewRef {
  /** The modal's close request (Escape, a click on the backdrop): asks first when there are unsaved changes. */
  handleModalClose: () => void;
}

export interface ShortcutOverViewProps {
  closeModal: () => void;
}

export const CONFLICTS_TOAST = "Please resolve conflicts before saving.";

/** The configuration's four categories as plain data, as the service takes them. */
const currentCategories = (): ShortcutConfig =>
  Object.fromEntries(SHORTCUT_CATEGORIES.map((category) => [category, deepClone(shortcutConfigStore[category])])) as ShortcutConfig;

/**
 * Every shortcut of the configuration by category: searched, recorded anew, checked for
 * conflicts, sent to the web service or reset to the defaults. Accepted changes go into the
 * configuration store at once (whose auto-save keeps them locally); the editor counts them
 * against the values it opened with and puts those back when its changes are given up.
 */
export const ShortcutOverView = forwardRef<ShortcutOverViewRef, ShortcutOverViewProps>(function ShortcutOverView({ closeModal }, ref) {
  const config = useSnapshot(shortcutConfigStore);
  const [start, setStart] = useState(() => startingValues(shortcutConfigStore));
  const [term, setTerm] = useState("");
  const [openSections, setOpenSections] = useState<ReadonlySet<ShortcutCategory>>(new Set());
  const [explained, setExplained] = useState<string | null>(null);
  const confirmation = useActionConfirmation();
  const update = useUpdateShortcutConfig();
  const reset = useResetShortcutConfig();

  const conflicts = useMemo(() => detectShortcutConflicts(config as ShortcutConfig), [config]);
  const changes = useMemo(() => countChanges(start, config as ShortcutConfig), [start, config]);

  const revert = () => setShortcutFields((current) => revertTo(start, current));
  const takeCurrentAsStart = () => setStart(startingValues(shortcutConfigStore));

  useImperativeHandle(ref, () => ({
    handleModalClose: () => {
      if (changes === 0) return closeModal();
      confirmation.openModal(
        "Unsaved Changes",
        "You have unsaved changes. Are you sure you want to close?",
        () => {
          revert();
          closeModal();
        },
        "Close Modal",
        "destructive",
      );
    },
  }));

  const search = (text: string) => {
    setTerm(text);
    setOpenSections(new Set(text === "" ? [] : SHORTCUT_CATEGORIES));
  };

  const toggleSection = (category: ShortcutCategory) =>
    setOpenSections((open) => {
      const next = new Set(open);
      if (!next.delete(category)) next.add(category);
      return next;
    });

  const accept = (category: ShortcutCategory, action: string, field: ShortcutField, recorded: string) => {
    if (recorded === "" || recorded === shortcutConfigStore[category][action]?.[field]) return;
    updateShortcut(category, action, field, recorded);
  };

  const saveChanges = async () => {
    if (conflicts.length > 0) {
      toast.error(CONFLICTS_TOAST);
      return;
    }
    try {
      await saveShortcutConfig();
    } catch (error) {
      logger.error("Failed to save shortcut configuration locally:", error);
    }
    if (!isOnline()) return;
    try {
      await update.mutateAsync({ configuration: currentCategories() });
      takeCurrentAsStart();
    } catch {
      revert();
    }
  };

  const resetToDefaults = () =>
    confirmation.openModal(
      "Reset Shortcuts to Defaults",
      "Are you sure you want to reset all shortcuts to defaults?",
      async () => {
        if (isOnline()) {
          try {
            await reset.mutateAsync({});
          } catch {
            return;
          }
        }
        resetShortcuts();
        takeCurrentAsStart();
      },
      "Reset Shortcuts",
      "default",
    );

  // What is typed into the search never reaches the page's own keys (Backspace deletes map content there).
  const keepBackspace = (event: ReactKeyboardEvent) => {
    if (event.key === "Backspace") event.stopPropagation();
  };

  return (
    <div className="flex flex-col gap-4 text-white" data-testid="shortcut-overview">
      <input
        autoFocus
        value={term}
        onChange={(event) => search(event.target.value)}
        onKeyDown={keepBackspace}
        placeholder="Search shortcuts..."
        className="h-9 rounded-md border border-white/20 bg-transparent px-3 text-sm outline-none"
        data-testid="shortcut-search"
      />
      <div className="flex items-center gap-3">
        {conflicts.length > 0 && (
          <span className="text-sm whitespace-nowrap text-red-500" data-testid="shortcut-conflicts">
            ⚠️ {conflicts.length} conflict(s)
          </span>
        )}
        {changes > 0 && (
          <Button onClick={() => void saveChanges()} loading={update.isPending}>
            Save Changes
            <Badge data-testid="shortcut-changes">{changes}</Badge>
          </Button>
        )}
        <Button variant="destructive" onClick={resetToDefaults}>
          Reset to Defaults
        </Button>
      </div>
      <Table>
        <TableHeader>
          <TableRow>
            <TableHead>Function</TableHead>
            <TableHead>Shortcut</TableHead>
            <TableHead>Alternative Shortcut</TableHead>
          </TableRow>
        </TableHeader>
        <TableBody>
          {OVERVIEW_SECTIONS.map((section) => {
            const rows = sectionRows(config as ShortcutConfig, section.category, term);
            if (term !== "" && rows.length === 0) return null;
            const open = openSections.has(section.category);
            return (
              <Fragment key={section.category}>
                <TableRow className="cursor-pointer" onClick={() => toggleSection(section.category)} data-testid="shortcut-section">
                  <TableCell colSpan={3}>
                    <div className="font-semibold">{section.title}</div>
                    <div className="text-xs text-white/60">{section.text}</div>
                  </TableCell>
                </TableRow>
                {open &&
                  rows.map((row) => (
                    <ShortcutRow
                      key={row.name}
                      row={row}
                      conflicted={inConflict(conflicts, section.category, row.name)}
                      explained={explained === row.shortcut}
                      onExplain={() => setExplained((shown) => (shown === row.shortcut ? null : row.shortcut))}
                      onRecorded={(field, recorded) => accept(section.category, row.name, field, recorded)}
                    />
                  ))}
              </Fragment>
            );
          })}
        </TableBody>
      </Table>
    </div>
  );
});

interface ShortcutRowProps {
  row: OverviewRow;
  conflicted: boolean;
  explained: boolean;
  onExplain: () => void;
  onRecorded: (field: ShortcutField, recorded: string) => void;
}

function ShortcutRow({ row, conflicted, explained, onExplain, onRecorded }: ShortcutRowProps) {
  return (
    <>
      <TableRow className={conflicted ? "bg-red-500/20" : undefined} data-testid="shortcut-row" data-conflict={conflicted || undefined}>
        <TableCell>
          <div className="flex items-center gap-2">
            {conflicted && <span>⚠️</span>}
            <span data-testid="shortcut-name">{row.name}</span>
            {row.description !== undefined && (
              <Button variant="outline" size="sm" onClick={onExplain}>
                Explanation
              </Button>
            )}
          </div>
        </TableCell>
        <TableCell>
          <SingleShortcutItem shortcut={shownShortcut(row.shortcut)} handleSave={(text) => onRecorded("shortcut", text)} hideEditIcon={!row.customizable} />
        </TableCell>
        <TableCell>
          <SingleShortcutItem
            shortcut={shownShortcut(row.alternativeShortcut)}
            handleSave={(text) => onRecorded("alternativeShortcut", text)}
            hideEditIcon={!row.customizable}
          />
        </TableCell>
      </TableRow>
      {explained && (
        <TableRow data-testid="shortcut-explanation">
          <TableCell colSpan={3} className="text-sm text-white/70">
            {row.description}
          </TableCell>
        </TableRow>
      )}
    </>
  );
}
