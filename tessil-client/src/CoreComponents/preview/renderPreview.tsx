/** The embedded content of a preview, by its type; types without a renderer show nothing. */
import type { ReactNode } from "react";
import type { Snapshot } from "valtio";
import type { PreviewData } from "../../stores/types";
import { IFrame } from "../Iframe/Iframe";
import { VideoPreview } from "../VideoPreview/VideoPreview";
import { previewAddress } from "./previewAddress";

export function renderPreview(preview: PreviewData | Snapshot<PreviewData>): ReactNode {
  const content = preview.content;
  switch (preview.type) {
    case "Web Page":
    case "Map":
      return <IFrame link={previewAddress(content)} title={content.title} />;
    case "Video":
      return <VideoPreview link={content.link ?? ""} />;
    default:
      return null;
  }
}
