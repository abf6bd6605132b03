import type { ActionBarMenuOption } from "../../constants/actionBar";

/** The rows of one action-bar menu; a click on a row runs its trigger (the tooltip then closes). */
export function ActionBarMenu({ options }: { options: readonly ActionBarMenuOption[] }) {
  return (
    <div role="menu" style={{ width: 224, display: "flex", flexDirection: "column", fontSize: 12 }}>
      {options.map((option) => (
        <div
          key={option.id}
          role="menuitem"
          className="action-bar-menu-row"
          aria-disabled={option.active ? undefined : true}
          onClick={() => option.trigger()}
          style={{ display: "flex", alignItems: "center", gap: 6, padding: 8, color: "#ffffff", cursor: "pointer", opacity: option.active ? 1 : 0.4 }}
        >
          <span>{option.text}</span>
          {!option.active && <span style={{ fontSize: 10 }}>(coming soon)</span>}
          {option.shortcut && <span style={{ marginLeft: "auto", color: "#bdbdbd" }}>{option.shortcut}</span>}
        </div>
      ))}
    </div>
  );
}
