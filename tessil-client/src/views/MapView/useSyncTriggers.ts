import { useEffect, useRef, useState } from "react";
import { syncNewMaps } from "../../stores/mapStore";
import { postToService } from "../../api/sync/postToService";
import type { Trigger } from "../../api/sync/events";
import type { MapSyncActor, MapSyncSnapshot } from "../../api/sync/mapSyncMachine";
import { useIsOnline } from "../../hooks/api/useGet";

export const SYNC_INTERVAL_MS = 3 * 60 * 1000;

/**
 * The page's triggers besides the load: a periodic pass, the page turning hidden and the
 * network coming back. Each starts a pass only while the machine rests.
 */
export function useSyncTriggers(actorRef: MapSyncActor, snapshot: MapSyncSnapshot) {
  const startPass = useRef((trigger: Trigger) => {
    if (actorRef.getSnapshot().matches("idle")) actorRef.send({ type: "PREPARECOMPARISON", trigger });
  }).current;
  const online = useIsOnline();
  const [visibility, setVisibility] = useState(() => document.visibilityState);

  // Armed 3 minutes after the page opens; then every 3 minutes, counted again from each change
  // of the page's state.
  const [armed, setArmed] = useState(false);
  useEffect(() => {
    const timer = setTimeout(() => setArmed(true), SYNC_INTERVAL_MS);
    return () => clearTimeout(timer);
  }, []);
  useEffect(() => {
    if (!armed) return;
    const timer = setInterval(() => startPass("interval"), SYNC_INTERVAL_MS);
    return () => clearInterval(timer);
  }, [armed, snapshot.value, snapshot.context, online, visibility, startPass]);

  useEffect(() => {
    const onChange = () => {
      setVisibility(document.visibilityState);
      if (document.visibilityState === "hidden") startPass("visibility");
    };
    document.addEventListener("visibilitychange", onChange);
    return () => document.removeEventListener("visibilitychange", onChange);
  }, [startPass]);

  const wasOnline = useRef(online);
  useEffect(() => {
    const cameBack = online && !wasOnline.current;
    wasOnline.current = online;
    if (!cameBack) return;
    // New maps first, so the pass finds this map known to the service.
    void syncNewMaps(postToService).finally(() => startPass("network"));
  }, [online, startPass]);
}
