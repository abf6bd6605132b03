/**
 * A preview window on the canvas: a resizable, collapsible frame around an embedded page,
 * video or map, with a title bar shown while the pointer is over it, a control strip above
 * it, and a title that can be edited into a new address.
 */
import { memo, useEffect, useRef, useState, type KeyboardEvent, type MouseEvent } from "react";
import { ChevronRight, ExternalLink, Settings } from "lucide-react";
import type { Snapshot } from "valtio";
import Border from "../../components/Border/Border";
import { HoverWrapper } from "../../components/HoverWrapper/HoverWrapper";
import { cGeneralElClassName } from "../../stores/constants";
import { generalStore } from "../../stores/generalStore";
import { hotKeyStateStore } from "../../stores/hotKeyStateStore";
import { updateRefStore } from "../../stores/selectedContentRef";
import { resetSelected } from "../../stores/selectionShims";
import type { SelectedContent } from "../../stores/selectionStore";
import type { PreviewData, TSize } from "../../stores/types";
import { keepSpaceDefaultWhile } from "../Canvas/spaceKeepsDefault";
import { onSelect } from "../Canvas/selection/onSelect";
import { usePreviewDrag } from "../DragLayer/dragSources";
import { SimpleTextInput } from "../SimpleTextInput/SimpleTextInput";
import { openPreviewAddress } from "./previewAddress";
import { PreviewResizableComponent, COLLAPSED_HEIGHT, type PreviewAction } from "./PreviewResizableComponent";
import { renderPreview } from "./renderPreview";
import { retitlePreview } from "./retitlePreview";
import "./preview.css";

export const TITLE_BAR_HEIGHT = 45;

export interface PreviewProps {
  preview: PreviewData | Snapshot<PreviewData>;
  isSelected: boolean;
  previewIndex?: number;
  /** The map the preview belongs to (default the open map). */
  mapId?: string;
}

type Variant = "expanded" | "collapsed";

const TITLE_SHOWN = { visibility: "visible", opacity: "1", height: `${TITLE_BAR_HEIGHT}px`, padding: "12px 12px 12px 30px" };

const selectionOf = (previewId: string): SelectedContent => ({ contentID: previewId, type: "Preview", parentType: "PREVIEW", parentID: previewId });

/** The title as text, or the address input while it is edited. */
function PreviewTitle({ previewId, mapId, title }: { previewId: string; mapId: string; title: string }) {
  const [editing, setEditing] = useState(false);
  const [text, setText] = useState(title);

  useEffect(() => (editing ? keepSpaceDefaultWhile(() => true) : undefined), [editing]);

  const startEditing = (event: MouseEvent) => {
    event.stopPropagation();
    resetSelected(mapId);
    setText(title);
    setEditing(true);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "Escape") {
      event.preventDefault();
      event.stopPropagation();
      setEditing(false);
    } else if (event.key === "Enter") {
      event.preventDefault();
      event.stopPropagation();
      // An address that does not parse keeps the input open, with its text.
      if (retitlePreview(previewId, mapId, text)) setEditing(false);
    }
  };

  if (!editing) {
    return (
      <span data-testid="preview-title" onDoubleClick={startEditing}>
        {title}
      </span>
    );
  }
  return (
    <SimpleTextInput
      autoFocus
      placeholder="Enter URL"
      value={text}
      autoComplete="off"
      style={{ padding: "4px 8px", width: "100%", color: "#ffffff", background: "transparent", fontSize: 14, boxSizing: "border-box" }}
      onChange={(event) => setText(event.target.value)}
      onFocus={() => resetSelected(mapId)}
      onKeyDown={onKeyDown}
      onClick={(event) => event.stopPropagation()}
      onDoubleClick={(event) => event.stopPropagation()}
    />
  );
}

export const Preview = memo(function Preview({ preview, isSelected, previewIndex, mapId = generalStore.mapID ?? "" }: PreviewProps) {
  const { previewId, content } = preview;
  const [variant, setVariant] = useState<Variant>("expanded");
  const [controlsShown, setControlsShown] = useState(false);
  const [liveSize, setLiveSize] = useState<TSize | null>(null);
  const previewAction = useRef<PreviewAction>({ dragging: false, resizing: false }).current;
  const windowRef = useRef<HTMLElement | null>(null);
  const headerRef = useRef<HTMLDivElement>(null);
  const collapsed = variant === "collapsed";
  const height = collapsed ? COLLAPSED_HEIGHT : (liveSize ?? preview.size).height;

  const editingTitle = () => Boolean(headerRef.current?.querySelector("input"));
  usePreviewDrag(preview as PreviewData, windowRef, () => !previewAction.resizing && !editingTitle(), headerRef);

  // The window is captured when it becomes selected and again whenever it changes while selected.
  useEffect(() => {
    if (isSelected && windowRef.current) updateRefStore(windowRef.current, preview as PreviewData, { parentName: "PREVIEW", parentId: previewId, type: "Preview" });
  }, [isSelected, preview.lastInteraction, preview, previewId]);

  const onHeaderClick = (event: MouseEvent) => {
    event.stopPropagation();
    event.preventDefault();
    onSelect(event, isSelected, selectionOf(previewId));
  };

  const onHeaderDoubleClick = () => {
    if (hotKeyStateStore.current.isModActive) openPreviewAddress(content);
  };

  const onContentClick = (event: MouseEvent) => {
    if ((event.ctrlKey || event.metaKey) && event.button === 0) openPreviewAddress(content);
  };

  return (
    <div className={`preview-con preview-${variant}`} data-drag={previewId} style={{ position: "absolute", left: 0, top: 0 }}>
      <PreviewResizableComponent
        previewId={previewId}
        mapId={mapId}
        previewData={preview}
        isSelected={isSelected}
        isCollapsed={collapsed}
        previewAction={previewAction}
        onLiveResize={setLiveSize}
        windowRef={windowRef}
      >
        <Border isSelected={isSelected} style={preview.style as PreviewData["style"]} type="Preview" height={collapsed ? 0 : preview.size.height}>
          <HoverWrapper classToEffect="title-area" hoverEffectStyle={TITLE_SHOWN}>
            <div
              className="controls-area"
              data-testid="preview-controls"
              data-shown={controlsShown}
              onPointerEnter={() => setControlsShown(true)}
              onPointerLeave={() => setControlsShown(false)}
            >
              <button type="button" aria-label={collapsed ? "Expand" : "Collapse"} onClick={() => setVariant(collapsed ? "expanded" : "collapsed")}>
                <ChevronRight className="preview-collapse-arrow" width={16} height={16} />
              </button>
              <button type="button" aria-label="Open" onClick={() => openPreviewAddress(content, { asWatchPage: true })}>
                <ExternalLink width={16} height={16} />
              </button>
              <button type="button" aria-label="Settings">
                <Settings width={16} height={16} />
              </button>
            </div>
            <div
              id={previewId}
              className={`preview-display ${cGeneralElClassName}`}
              aria-selected={isSelected}
              data-preview-index={previewIndex}
              data-preview-id={previewId}
              style={{ height }}
            >
              <div
                ref={headerRef}
                className="preview-header"
                onClick={onHeaderClick}
                onDoubleClick={onHeaderDoubleClick}
                onPointerEnter={() => setControlsShown(true)}
                onPointerLeave={() => setControlsShown(false)}
              >
                <div className="title-area">
                  <PreviewTitle previewId={previewId} mapId={mapId} title={content.title} />
                </div>
              </div>
              <div className="preview-area" onClick={onContentClick}>
                {renderPreview(preview)}
              </div>
            </div>
          </HoverWrapper>
        </Border>
      </PreviewResizableComponent>
    </div>
  );
});

export default Preview;
