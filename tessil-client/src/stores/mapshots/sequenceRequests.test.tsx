// @vitest-environment happy-dom
import { onlineManager, QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, renderHook } from "@testing-library/react";
import { apiClient, AuthProvider } from "quillo-common-components";
import type { ReactNode } from "react";
import { toast } from "sonner";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useLocalService } from "../../test/session";
import { generalStore } from "../generalStore";
import { mapShotSequenceStore, setActiveSequence } from "./mapShotSequenceStore";
import * as requests from "./sequenceRequests";
import type { MapShotSequence } from "./types";
import { useMapShotSequence } from "./useMapShotSequence";

vi.mock("sonner", () => import("../../test/toastMock"));

// eslint-disable-next-line react-hooks/rules-of-hooks -- a test fixture that starts the local service, not a React hook
const service = useLocalService();
let sent: { url?: string; method?: string; data: unknown }[];
let queryClient: QueryClient;
let recorder: number;
let shots: string[];
let sequence: MapShotSequence;

const wrapper = ({ children }: { children?: ReactNode }) => (
  <QueryClientProvider client={queryClient}>
    <AuthProvider>{children}</AuthProvider>
  </QueryClientProvider>
);

const PNG = Buffer.from("89504e470d0a1a0a0000000d4948445200000001000000010806000000", "hex");
const BOUNDARY = "----sequence-test";
/** Uploads a mapshot as a multipart form written out by hand (the simulated DOM's forms do not reach Node's HTTP). */
async function uploadMapshot(): Promise<string> {
  const data = JSON.stringify({ name: "Mapshot", zoomLevel: 1, positions: { boxWidth: 1, boxHeight: 1, canvasPosition: { x: 0, y: 0 } }, map_id: "map-1", map_name: "Plan", is_public: false });
  const body = Buffer.concat([
    Buffer.from(`--${BOUNDARY}\r\nContent-Disposition: form-data; name="image"; filename="mapshot.png"\r\nContent-Type: image/png\r\n\r\n`),
    PNG,
    Buffer.from(`\r\n--${BOUNDARY}\r\nContent-Disposition: form-data; name="data"\r\n\r\n${data}\r\n--${BOUNDARY}--\r\n`),
  ]);
  const answer = await apiClient.post<{ data: { id: string } }>("/api/snapshot/mapshot", body, { headers: { "Content-Type": `multipart/form-data; boundary=${BOUNDARY}` } });
  return answer.data.data.id;
}
const stepIds = (answer: MapShotSequence) => answer.mapshots.map((step) => step.mapshot_id.id);

beforeEach(async () => {
  for (const fn of [toast, toast.loading, toast.success, toast.error]) vi.mocked(fn).mockClear();
  vi.spyOn(console, "log").mockImplementation(() => {});
  vi.spyOn(console, "error").mockImplementation(() => {});
  queryClient = new QueryClient();
  await service.signIn();
  shots = [await uploadMapshot(), await uploadMapshot(), await uploadMapshot()];
  sequence = (await apiClient.post<{ data: MapShotSequence }>(requests.SEQUENCE_PATH, { name: "Tour", mapshots: [{ mapshot_id: shots[0] }, { mapshot_id: shots[1] }] })).data.data;
  mapShotSequenceStore.actionBar.activeSequence = null;
  generalStore.mapID = "map-1";
  sent = [];
  recorder = apiClient.interceptors.request.use((config) => {
    sent.push({ url: config.url, method: config.method, data: config.data });
    return config;
  });
});
afterEach(() => {
  apiClient.interceptors.request.eject(recorder);
  vi.restoreAllMocks();
});

const bodyOf = (data: unknown) => (typeof data === "string" ? JSON.parse(data) : data);
const LIST = ["mapShotSequences"];

interface Case {
  name: string;
  use: () => { mutateAsync: (variables: never) => Promise<unknown> };
  variables: () => unknown;
  request: () => { url: string; method: string; data: unknown };
  toasts: [string, string];
  refetched: () => unknown[][];
  /** The active sequence's step ids afterwards (the hook made the answer active), or none. */
  activeSteps?: () => string[];
}

const CASES: Case[] = [
  {
    name: "useCreateMapShotSequence",
    use: () => requests.useCreateMapShotSequence(),
    variables: () => ({ data: { name: "New", mapshots: [{ mapshot_id: shots[2], position: 0 }] }, mapId: "map-1" }),
    request: () => ({ url: "/api/mapshot/sequence", method: "post", data: { name: "New", mapshots: [{ mapshot_id: shots[2], position: 0 }] } }),
    toasts: ["Creating Sequence", "Sequence created successfully"],
    refetched: () => [LIST],
  },
  {
    name: "useUpdateMapShotSequence",
    use: () => requests.useUpdateMapShotSequence(),
    variables: () => ({ sequenceId: sequence.id, data: { name: "" } }),
    request: () => ({ url: `/api/mapshot/sequence/${sequence.id}`, method: "post", data: { name: "" } }),
    toasts: ["Updating Sequence", "Sequence update successfully"],
    refetched: () => [LIST],
  },
  {
    name: "useAddMapShotToSequence",
    use: () => requests.useAddMapShotToSequence(),
    variables: () => ({ id: sequence.id, data: { mapshot_ids: [shots[2]] }, mapId: "map-1" }),
    request: () => ({ url: `/api/mapshot/sequence/${sequence.id}`, method: "post", data: { mapshot_ids: [shots[2]] } }),
    toasts: ["Updating Sequence", "Sequence updated successfully"],
    refetched: () => [LIST],
  },
  {
    name: "useDeleteMapShotSequence",
    use: () => requests.useDeleteMapShotSequence(),
    variables: () => ({ sequenceId: sequence.id }),
    request: () => ({ url: `/api/mapshot/sequence/${sequence.id}`, method: "delete", data: { sequenceId: sequence.id } }),
    toasts: ["Deleting Sequence", "Sequence deleted successfully"],
    refetched: () => [LIST],
  },
  {
    name: "useRemoveMapShotFromSequence",
    use: () => requests.useRemoveMapShotFromSequence(),
    variables: () => ({ sequenceId: sequence.id, mapshotId: shots[0] }),
    request: () => ({ url: `/api/mapshot/sequence/${sequence.id}/mapshot/${shots[0]}`, method: "delete", data: { sequenceId: sequence.id, mapshotId: shots[0] } }),
    toasts: ["Removing Mapshot from Sequence", "Mapshot Removed successfully"],
    refetched: () => [["MapShotSequence", sequence.id]],
    activeSteps: () => [shots[1]!],
  },
  {
    name: "useReorderMapShotSequence",
    use: () => requests.useReorderMapShotSequence(),
    variables: () => ({ id: sequence.id, mapshots: [{ mapshot_id: shots[1], position: 0 }, { mapshot_id: shots[0], position: 1 }] }),
    request: () => ({
      url: `/api/mapshot/sequence/${sequence.id}/reorder`,
      method: "patch",
      data: { id: sequence.id, mapshots: [{ mapshot_id: shots[1], position: 0 }, { mapshot_id: shots[0], position: 1 }] },
    }),
    toasts: ["Reordering Sequence", "MapShot Sequence reordered successfully"],
    refetched: () => [["MapShotSequence", sequence.id]],
    activeSteps: () => [shots[1]!, shots[0]!],
  },
];

describe("sequence requests", () => {
  it.each(CASES)("$name sends its request, shows its texts and refetches after the answer", async ({ use, variables, request, toasts, refetched, activeSteps }) => {
    const refetch = vi.spyOn(queryClient, "refetchQueries");
    const { result } = renderHook(use, { wrapper });
    await act(() => result.current.mutateAsync(variables() as never));
    expect(sent.map((each) => ({ ...each, data: bodyOf(each.data) }))).toEqual([request()]);
    expect([vi.mocked(toast.loading).mock.calls[0]?.[0], vi.mocked(toast.success).mock.calls[0]?.[0]]).toEqual(toasts);
    expect(refetch.mock.calls.map((call) => call[0]?.queryKey)).toEqual(refetched());
    const active = mapShotSequenceStore.actionBar.activeSequence;
    expect(active && { steps: stepIds(active.item), on: active.active, current: active.currentStep }).toEqual(activeSteps ? { steps: activeSteps(), on: true, current: null } : null);
  });

  it("a refused delete still refetches the list; a refused remove changes nothing", async () => {
    const refetch = vi.spyOn(queryClient, "refetchQueries");
    const { result } = renderHook(() => ({ drop: requests.useDeleteMapShotSequence(), remove: requests.useRemoveMapShotFromSequence() }), { wrapper });
    await act(() => result.current.drop.mutateAsync({ sequenceId: "unknown" }).catch(() => {}));
    await act(() => result.current.remove.mutateAsync({ sequenceId: sequence.id, mapshotId: shots[2]! }).catch(() => {}));
    expect(vi.mocked(toast.error).mock.calls.map((call) => call[0])).toEqual(["Failed to delete Sequence", "Failed to remove Mapshot"]);
    expect(refetch.mock.calls.map((call) => call[0]?.queryKey)).toEqual([LIST]);
    expect(mapShotSequenceStore.actionBar.activeSequence).toBeNull();
  });

  it("reads the user's sequences and one sequence with whole mapshots", async () => {
    const { result } = renderHook(() => ({ all: requests.useGetAllMapShotsSequence(), one: requests.useGetMapShotsFromASequence(sequence.id, true) }), { wrapper });
    await vi.waitFor(() => expect(result.current.all.data && result.current.one.data).toBeTruthy());
    expect(result.current.all.data!.map((each) => each.id)).toEqual([sequence.id]);
    expect(result.current.one.data!.mapshots[1]!.mapshot_id).toMatchObject({ id: shots[1], map_id: "map-1", positions: { canvasPosition: { x: 0, y: 0 } } });
  });
});

describe("useMapShotSequence", () => {
  const operations = () => renderHook(() => useMapShotSequence(), { wrapper }).result.current;

  it.each<[string, (ops: ReturnType<typeof useMapShotSequence>) => void]>([
    ["a create without steps", (ops) => ops.createSequence([], "Tour")],
    ["a create without a name", (ops) => ops.createSequence([{ mapshot_id: "x" }], "")],
    ["an add without ids", (ops) => ops.addMapShotsToSequence([], "s")],
    ["an add without a sequence id", (ops) => ops.addMapShotsToSequence(["x"], undefined)],
    ["a remove without a mapshot id", (ops) => ops.removeMapShotFromSequence("s", undefined)],
    ["a remove without a sequence id", (ops) => ops.removeMapShotFromSequence(undefined, "x")],
    ["a delete without an id", (ops) => ops.deleteSequence(undefined)],
  ])("%s sends nothing", async (_case, run) => {
    run(operations());
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(sent).toEqual([]);
  });

  it.each([
    ["switched on", true, [0, 1, 2], 1],
    ["switched off", false, [0, 1], 1],
  ])("an add to the active sequence %s replaces its item only while on; the current step stays", async (_case, on, expected, currentPosition) => {
    setActiveSequence(sequence);
    const active = mapShotSequenceStore.actionBar.activeSequence!;
    active.currentStep = active.item.mapshots[1]!;
    active.active = on;
    operations().addMapShotsToSequence([shots[2]!], sequence.id);
    await vi.waitFor(() => expect(toast.success).toHaveBeenCalled());
    await vi.waitFor(() => expect(stepIds(mapShotSequenceStore.actionBar.activeSequence!.item)).toEqual(expected.map((i) => shots[i])));
    expect(mapShotSequenceStore.actionBar.activeSequence!.currentStep?.position).toBe(currentPosition);
  });

  it("a remove makes the answer the active sequence without a current step", async () => {
    const other = (await apiClient.post<{ data: MapShotSequence }>(requests.SEQUENCE_PATH, { name: "Other", mapshots: [{ mapshot_id: shots[2] }] })).data.data;
    setActiveSequence(other);
    operations().removeMapShotFromSequence(sequence.id, shots[0]);
    await vi.waitFor(() => expect(mapShotSequenceStore.actionBar.activeSequence?.item.id).toBe(sequence.id));
    expect(mapShotSequenceStore.actionBar.activeSequence).toMatchObject({ active: true, currentStep: null });
    expect(stepIds(mapShotSequenceStore.actionBar.activeSequence!.item)).toEqual([shots[1]]);
  });

  it("deleting the active sequence resets it; deleting another leaves it", async () => {
    const other = (await apiClient.post<{ data: MapShotSequence }>(requests.SEQUENCE_PATH, { name: "Other", mapshots: [{ mapshot_id: shots[2] }] })).data.data;
    setActiveSequence(sequence);
    operations().deleteSequence(other.id);
    await vi.waitFor(() => expect(toast.success).toHaveBeenCalledTimes(1));
    expect(mapShotSequenceStore.actionBar.activeSequence?.item.id).toBe(sequence.id);
    operations().deleteSequence(sequence.id);
    await vi.waitFor(() => expect(mapShotSequenceStore.actionBar.activeSequence).toBeNull());
  });

  it("offline, nothing is sent and the store does not change", async () => {
    setActiveSequence(sequence);
    const before = JSON.stringify(mapShotSequenceStore.actionBar);
    onlineManager.setOnline(false);
    try {
      const ops = operations();
      ops.addMapShotsToSequence([shots[2]!], sequence.id);
      ops.removeMapShotFromSequence(sequence.id, shots[0]);
      ops.deleteSequence(sequence.id);
      await vi.waitFor(() => expect(toast.error).toHaveBeenCalledTimes(3));
    } finally {
      onlineManager.setOnline(true);
    }
    expect(sent).toEqual([]);
    expect(JSON.stringify(mapShotSequenceStore.actionBar)).toBe(before);
  });
});
