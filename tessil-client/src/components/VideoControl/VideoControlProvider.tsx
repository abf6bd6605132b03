import { createContext, useCallback, useContext, useMemo, useState, type ReactNode } from "react";

export interface VideoControl {
  /** Link-button item identifier → whether its video plays in place. */
  playVideoMap: Record<string, boolean>;
  setPlayVideo: (itemId: string, play: boolean) => void;
}

const VideoControlContext = createContext<VideoControl | null>(null);

/** The play state of videos in link buttons, for the life of the page. */
export function VideoControlProvider({ children }: { children?: ReactNode }) {
  const [playVideoMap, setPlayVideoMap] = useState<Record<string, boolean>>({});
  const setPlayVideo = useCallback((itemId: string, play: boolean) => setPlayVideoMap((current) => ({ ...current, [itemId]: play })), []);
  const value = useMemo(() => ({ playVideoMap, setPlayVideo }), [playVideoMap, setPlayVideo]);
  return <VideoControlContext.Provider value={value}>{children}</VideoControlContext.Provider>;
}

export function useVideoControl(): VideoControl {
  const control = useContext(VideoControlContext);
  if (!control) throw new Error("useVideoControl must be used within a VideoControlProvider");
  return control;
}
