/** A style preset drawn on a sample quotation: what a note in that style will look like. */
import { useSnapshot } from "valtio";
import Border from "../../components/Border/Border";
import { cNoteConfig } from "../../stores/constants";
import { themeStore } from "../../stores/themeStore";
import type { Style, StyleShortcut } from "../../stores/types";
import { parseCappedJson } from "quillo-common-components";

export interface PseudoItemPreviewProps {
  item: StyleShortcut;
  randomQuote: { quote: string; owner: string };
  showFullText?: boolean;
}

/** The preset's style; text from the service that is not a JSON object gives none. */
export function presetStyle(shortcut: Pick<StyleShortcut, "styleObject" | "name">): Style {
  const parsed = parseCappedJson(shortcut.styleObject);
  if (typeof parsed === "object" && parsed !== null && !Array.isArray(parsed)) return parsed as Style;
  console.error(`The style preset "${shortcut.name}" holds no style object.`);
  return {};
}

export function PseudoItemPreview({ item, randomQuote, showFullText = false }: PseudoItemPreviewProps) {
  const { canvasBackgroundColor } = useSnapshot(themeStore);
  const style = presetStyle(item);
  const format = style.formattingOfTheEntireNote;
  const clipped = showFullText ? null : { overflow: "hidden", textOverflow: "ellipsis" };
  return (
    <Border isSelected={false} type="Item" style={style}>
      <div
        style={{
          padding: 6,
          width: "fit-content",
          maxWidth: cNoteConfig.WIDTH,
          maxHeight: 110,
          color: "inherit",
          fontWeight: format?.isBold ? "bold" : undefined,
          fontStyle: format?.isItalic ? "italic" : undefined,
          textDecoration: format?.isUnderlined ? "underline" : undefined,
          userSelect: "none",
          borderRadius: style.border?.isSquared ? 0 : "0.7em",
          fontSize: style.fontSize,
          background: style.fillColor ?? canvasBackgroundColor,
          textAlign: style.textAlignment,
          ...clipped,
        }}
      >
        {randomQuote.quote} — <b>{randomQuote.owner}</b>
      </div>
    </Border>
  );
}
