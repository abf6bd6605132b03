/**
 * The wiring root: every connection between modules that cannot import each other (the
 * lower one would form a cycle or climb a layer) is made here, and nowhere as an import side
 * effect. The app's start, the test setup and the test pages call `wireApp` once, before
 * anything runs; calling it again changes nothing.
 *
 * What is not wired here runs on a stand-in that warns in development and tests. Still on
 * stand-ins: the map page's mapshot hook (`mapPageSeams.takeMapshotForPreview`), until the
 * module that owns it registers it here. Not registrations: the entity views, which the
 * content layer provides (`Canvas/renderers/contentViews`), and the size of a new area, which
 * reads the zoom and the area-creation mode itself (`Areas/areaUtils`).
 */
import { registerLookupSource } from "../CoreComponents/CMS/lookups";
import { registerSelectionSource, selectedContentsStore } from "../stores/selectionStore";
import { mapServiceClient } from "../stores/mapDocument";
import { ClipBoard_ } from "../utils/clipboard/clipboard";
import { registerApiSeams } from "../api/seams";
import { refusedByService } from "../api/refusal";
import { keepSpaceDefaultWhile } from "../CoreComponents/Canvas/spaceKeepsDefault";
import { generalStore } from "../stores/generalStore";
import { mapShotSequenceStore } from "../stores/mapshots/mapShotSequenceStore";
import { registerMapPageSeams } from "../api/sync/seams";
import { takeMapshotForPreview } from "../CoreComponents/MapTools/mapShotCapture";
import { useMapTheme } from "../hooks/useMapTheme";
import openMapInWindow from "../utils/windows/openMapInWindow";
import { trackMapAccess } from "../utils/windows/recentMaps";
import { AccountManagementComponent, AvatarMenu } from "quillo-common-components";
import { tessilSettings } from "../components/settings/tessilSettings";
import { registerAccountViews } from "../views/Dashboard/accountViews";
import { confirmOfflineEdits, confirmPendingEdit, failPendingEdit } from "../stores/dashboardItemPendingChanges";

const findBarOpen = () => generalStore.customDesktopSearch.isActive;
const sequencePickerOpen = () => mapShotSequenceStore.actionBar.sequencePicker;

export function wireApp(): void {
  // Lookups and selection reads from the template buffer and the internal clipboard.
  registerLookupSource("Template", (id, kind) => selectedContentsStore.TemplateStore.objectBuffer[kind]?.get(id));
  registerLookupSource("TessilClipboard", (id, kind) => ClipBoard_.getParsedObjWithID(id, kind));
  registerSelectionSource("TessilClipboard", () => ClipBoard_.getSelectionSnapshot());
  // The folder and map updates and the synchronisation settle the offline dashboard edits.
  registerApiSeams({
    dropOfflineDashboardEdit: (kind, id, sent) => void confirmPendingEdit(kind, id, sent),
    failOfflineDashboardEdit: (kind, id, sent, error) => void failPendingEdit(kind, id, sent, refusedByService(error)),
    clearOfflineDashboardEdits: (sent) => void confirmOfflineEdits(sent),
    // A map made in the new-map dialog opens in the general map window.
    openMapInWindow: (mapId) => void openMapInWindow(`/map/${mapId}`),
  });
  // The map's preview picture is a silent capture of the whole window. The map page applies the
  // theme of the map's service copy and records every map it shows in the recent-maps list.
  registerMapPageSeams({
    takeMapshotForPreview: async () => {
      let dataUrl: string | undefined;
      await takeMapshotForPreview(generalStore.mapID, true, (captured) => (dataUrl = captured));
      return dataUrl;
    },
    useMapTheme,
    trackMapAccess,
  });
  // Spaces typed into the find bar and the sequence picker stay blanks.
  keepSpaceDefaultWhile(findBarOpen);
  keepSpaceDefaultWhile(sequencePickerOpen);
  // The dashboard's header and sidebar show the account kit, with the program's own settings view.
  registerAccountViews({ AvatarMenu, AccountManagementComponent, tessilSettings });
  // The map stores send new maps through the shared web-service client, loaded on first use.
  mapServiceClient.post = async (path, body) => (await import("../api/sync/postToService")).postToService(path, body);
}
