import { useEffect, useRef } from "react";

/** Runs the handler on every press outside all the listed elements (a missing one counts as outside). */
export function useOutsideClickById(ids: readonly string[], handler: (event: MouseEvent) => void) {
  const latest = useRef({ ids, handler });
  latest.current = { ids, handler };
  useEffect(() => {
    const onPress = (event: MouseEvent) => {
      const target = event.target as Node | null;
      const inside = latest.current.ids.some((id) => {
        const element = document.getElementById(id);
        return element !== null && target !== null && element.contains(target);
      });
      if (!inside) latest.current.handler(event);
    };
    document.addEventListener("mousedown", onPress);
    return () => document.removeEventListener("mousedown", onPress);
  }, []);
}
