/** A video file played inside a preview: it starts by itself and shows its controls. */
import { isEmbeddableAddress } from "../../utils/helpers/URLsHelper";

export function VideoPreview({ link }: { link: string }) {
  return (
    <div className="flex h-full w-full items-center justify-center" data-testid="preview-video">
      <video autoPlay controls style={{ width: "100%", height: "100%" }}>
        {isEmbeddableAddress(link) && <source src={link} type="video/mp4" />}
      </video>
    </div>
  );
}

export default VideoPreview;
