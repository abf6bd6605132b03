/**
 * The wiring root: every connection between modules that cannot import each other (the
 * lower one would form a cycle or climb a layer) is made here, and nowhere as an import side
 * effect. The app's start, the test setup and the test pages call `wireApp` once, before
 * anything runs; calling it again changes nothing.
 *
 * What is not wired here runs on a stand-in that warns in development and tests. Still on
 * stand-ins: the API hooks (`apiSeams`, but for the offline dashboard edits), the map
 * page's hooks (`mapPageSeams`, but for the theme), until the modules that own them exist
 * and register them here. Not registrations: the entity views, which the content layer provides
 * (`Canvas/renderers/contentViews`), and the size of a new area, which reads the zoom and the
 * area-creation mode itself (`Areas/areaUtils`).
 */
import { registerLookupSource } from "../CoreComponents/CMS/lookups";
import { registerSelectionSource, selectedContentsStore } from "../stores/selectionStore";
import { mapServiceClient } from "../stores/mapDocument";
import { ClipBoard_ } from "../utils/clipboard/clipboard";
import { registerApiSeams } from "../api/seams";
import { refusedByService } from "../api/refusal";
import { registerMapPageSeams } from "../api/sync/seams";
import { takeMapshotForPreview } from "../CoreComponents/MapTools/mapShotCapture";
import { generalStore } from "../stores/generalStore";
import { useMapTheme } from "../hooks/useMapTheme";
import { AccountManagementComponent, AvatarMenu } from "quillo-common-components";
import { tessilSettings } from "../components/settings/tessilSettings";
import { registerAccountViews } from "../views/Dashboard/accountViews";
import { confirmOfflineEdits, confirmPendingEdit, failPendingEdit } from "../stores/dashboardItemPendingChanges";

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
  });
  // The map's preview picture is a silent capture of the whole window.
  registerMapPageSeams({
    takeMapshotForPreview: async () => {
      let dataUrl: string | undefined;
      await takeMapshotForPreview(generalStore.mapID, true, (captured) => (dataUrl = captured));
      return dataUrl;
    },
  });
  // The map stores send new maps through the shared web-service client, loaded on first use.
  // The map page applies the theme of the map's service copy.
  registerMapPageSeams({ useMapTheme });
  // The dashboard's header and sidebar show the account kit, with the program's own settings view.
  registerAccountViews({ AvatarMenu, AccountManagementComponent, tessilSettings });
  mapServiceClient.post = async (path, body) => (await import("../api/sync/postToService")).postToService(path, body);
}
