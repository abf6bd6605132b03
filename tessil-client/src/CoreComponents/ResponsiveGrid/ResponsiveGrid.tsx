import { useLayoutEffect, useRef, useState, type ReactNode } from "react";
import { columnCount } from "./columnCount";

export const ROW_GAP = 8;

export interface ResponsiveGridProps<T> {
  items: readonly T[];
  renderItem: (item: T, rowIndex: number, columnIndex: number) => ReactNode;
  itemWidth?: number;
  colGap?: number;
}

/** A card grid whose column count follows its container's width. */
export function ResponsiveGrid<T>({ items, renderItem, itemWidth = 200, colGap = 8 }: ResponsiveGridProps<T>) {
  const containerRef = useRef<HTMLDivElement>(null);
  const [columns, setColumns] = useState(1);

  useLayoutEffect(() => {
    const recount = () => setColumns(columnCount(containerRef.current?.clientWidth ?? 0, itemWidth, colGap));
    recount();
    window.addEventListener("resize", recount);
    const observer = typeof ResizeObserver === "undefined" ? undefined : new ResizeObserver(recount);
    if (containerRef.current) observer?.observe(containerRef.current);
    return () => {
      window.removeEventListener("resize", recount);
      observer?.disconnect();
    };
  }, [items, itemWidth, colGap]);

  return (
    <div ref={containerRef} style={{ width: "100%" }}>
      <div
        data-testid="responsive-grid"
        data-columns={columns}
        style={{
          display: "grid",
          gridTemplateColumns: `repeat(${columns}, minmax(${itemWidth}px, 1fr))`,
          columnGap: colGap,
          rowGap: ROW_GAP,
          justifyContent: columns === 1 ? "center" : undefined,
          justifyItems: "start",
          ...(columns === 1 ? { gridTemplateColumns: `minmax(0, ${itemWidth}px)` } : {}),
        }}
      >
        {items.map((item, index) => (
          <div key={index} style={{ width: "fit-content" }}>
            {renderItem(item, Math.floor(index / columns), index % columns)}
          </div>
        ))}
      </div>
    </div>
  );
}

export default ResponsiveGrid;
