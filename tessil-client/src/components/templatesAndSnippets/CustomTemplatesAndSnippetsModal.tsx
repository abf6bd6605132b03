import { useEffect, useRef } from "react";
import { useSnapshot } from "valtio";
import { Tooltip } from "../../CoreComponents/Tooltip/Tooltip";
import { InfoButton } from "../../PlasmicComponents/InfoButton";
import { PlusIcon } from "../../PlasmicComponents/plasmic/tessil/icons/PlasmicIcon__PlusIcon";
import { createSnippetMode } from "../../stores/modeStore";
import { NewSnippetEditor } from "./NewSnippetEditor";
import { animateScrollToTop, scrollParentOf } from "./scrollToTop";
import { TemplateItem } from "./TemplateItem";
import { useTemplatesAndSnippets } from "./useTemplatesAndSnippets";

/** The templates and snippets dialog's body: the new-snippet editor while creating, then every record. */
export function CustomTemplatesAndSnippetsModal() {
  const { getAllSnippets } = useTemplatesAndSnippets();
  const { isActive: creating } = useSnapshot(createSnippetMode);
  const top = useRef<HTMLDivElement>(null);

  useEffect(() => {
    if (!creating) return;
    const scroller = scrollParentOf(top.current);
    return scroller ? animateScrollToTop(scroller) : undefined;
  }, [creating]);

  return (
    <div ref={top} className="flex min-h-full flex-col gap-4 text-white" data-testid="templates-dialog">
      <div className="flex items-center gap-2">
        <h2 className="text-xl font-semibold">Templates and Snippets</h2>
        <Tooltip tooltipText="Description of the tooltip">
          {(setRef) => (
            <span ref={setRef} data-testid="templates-info" className="inline-flex">
              <InfoButton />
            </span>
          )}
        </Tooltip>
      </div>
      <div className="flex flex-col gap-3 pb-4" data-testid="templates-list">
        {creating && <NewSnippetEditor />}
        {getAllSnippets().map((item) => (
          <TemplateItem key={item.templateAndSnippetId} item={item} mode={item.type} />
        ))}
      </div>
      {!creating && (
        <div className="pointer-events-none sticky bottom-0 mt-auto flex justify-center pb-2">
          <button
            type="button"
            className="pointer-events-auto flex items-center gap-2 rounded-full bg-neutral-100 px-4 py-2 text-sm font-semibold text-neutral-900 shadow-lg"
            onClick={() => createSnippetMode.activate()}
          >
            <PlusIcon />
            Add Snippet
          </button>
        </div>
      )}
    </div>
  );
}

export default CustomTemplatesAndSnippetsModal;
