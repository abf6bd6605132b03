/** Installing a component's commands for as long as it is mounted. */
import { useEffect, useLayoutEffect, useRef } from "react";
import { installCommand, type CommandBody, type CommandRow } from "./commands";
import { startKeyDispatcher } from "./keyDispatcher";

/**
 * Installs one body per row while the component is mounted (and, with `enabled` false, not
 * at all), and keeps the document's key dispatcher listening meanwhile. Bodies may change on
 * every render: the installed command calls the latest committed ones.
 */
export function useCommands<R extends CommandRow>(rows: readonly R[], bodies: Record<R["name"], CommandBody>, enabled = true): void {
  const latest = useRef(bodies);
  useLayoutEffect(() => {
    latest.current = bodies;
  });
  useEffect(() => {
    if (!enabled) return;
    const removals = rows.map((row) =>
      installCommand(row, {
        perform: (event) => latest.current[row.name as R["name"]].perform(event),
        enabled: () => latest.current[row.name as R["name"]].enabled?.() ?? true,
      }),
    );
    const release = startKeyDispatcher();
    return () => {
      for (const remove of removals) remove();
      release();
    };
  }, [rows, enabled]);
}
