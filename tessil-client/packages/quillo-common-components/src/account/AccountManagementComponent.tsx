import { useLayoutEffect, useMemo, useRef, useState } from "react";
import { cn } from "./kit";
import { generalItems, generalViewAt, type ViewItem } from "./viewItems";

const MAIN = "main";

const capitalised = (name: string) => name.replace(/(^|\s)(\S)/g, (_all, space: string, letter: string) => space + letter.toUpperCase());

function NavButton({ item, highlighted, onClick }: { item: ViewItem; highlighted: boolean; onClick: () => void }) {
  const Icon = item.icon;
  return (
    <button
      type="button"
      aria-current={highlighted || undefined}
      className={cn(
        "flex w-full items-center gap-2 rounded-[6px] px-3 py-2 text-left transition-colors duration-300",
        highlighted ? "bg-[#b9b9ba] text-[#020818]" : "text-white hover:bg-white/10",
      )}
      onClick={onClick}
    >
      <Icon className={cn("h-4 w-4", highlighted ? "text-[#020818]" : "text-neutral-300")} aria-hidden />
      {capitalised(item.view)}
    </button>
  );
}

/**
 * The account settings: the general views in one scrolling column ("main"), whose highlight
 * follows the scroll offset, and the program's extra views, each shown alone.
 */
export function AccountManagementComponent({ viewItems = [] }: { viewItems?: readonly ViewItem[] }) {
  const [currentView, setCurrentView] = useState(MAIN);
  const [highlighted, setHighlighted] = useState(generalItems[0]!.view);
  // The general view whose section is brought into sight once "main" is shown.
  const [scrollTarget, setScrollTarget] = useState<{ view: string } | null>(null);
  const column = useRef<HTMLDivElement>(null);
  const extraViews = useMemo(() => viewItems.filter((item) => !item.isGeneral), [viewItems]);
  const extra = extraViews.find((item) => item.view === currentView);

  useLayoutEffect(() => {
    if (!scrollTarget || currentView !== MAIN) return;
    column.current?.querySelector(`#${CSS.escape(scrollTarget.view)}`)?.scrollIntoView({ behavior: "smooth", block: "start" });
  }, [scrollTarget, currentView]);

  const showGeneral = (view: string) => {
    setCurrentView(MAIN);
    setHighlighted(view);
    setScrollTarget({ view });
  };

  return (
    <div className="grid h-full min-h-0 grid-cols-[1fr_3fr]" data-testid="account-management">
      <nav className="flex flex-col gap-1 border-r-2 border-white pr-5">
        {generalItems.map((item) => (
          <NavButton key={item.view} item={item} highlighted={currentView === MAIN && highlighted === item.view} onClick={() => showGeneral(item.view)} />
        ))}
        {extraViews.length > 0 && <hr className="my-2 border-neutral-600" />}
        {extraViews.map((item) => (
          <NavButton key={item.view} item={item} highlighted={currentView === item.view} onClick={() => setCurrentView(item.view)} />
        ))}
      </nav>
      <div className="min-h-0 pl-5">
        {extra ? (
          <extra.component />
        ) : (
          <div
            ref={column}
            data-testid="account-main"
            className="max-h-[450px] overflow-y-auto pr-2"
            onScroll={(event) => setHighlighted(generalViewAt(event.currentTarget.scrollTop))}
          >
            {generalItems.map(({ view, component: Section }) => (
              // Each section fills at least a screen's worth of the column, so each can be scrolled to the top.
              <section key={view} id={view} className="min-h-[600px] pb-8">
                <Section />
              </section>
            ))}
          </div>
        )}
      </div>
    </div>
  );
}
