// @vitest-environment happy-dom
import { onlineManager, QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, renderHook, waitFor } from "@testing-library/react";
import { apiClient, AuthProvider } from "quillo-common-components";
import type { ReactNode } from "react";
import { MemoryRouter } from "react-router";
import { toast } from "sonner";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useLocalService } from "../../test/session";
import type { TemplateAndSnippet } from "../../CoreComponents/Templates/templatesAndSnippets";
import { useTemplatesAndSnippets } from "./useTemplatesAndSnippets";

vi.mock("sonner", () => import("../../test/toastMock"));

// eslint-disable-next-line react-hooks/rules-of-hooks -- a test fixture that starts the local service, not a React hook
const service = useLocalService();
let sent: { url?: string; method?: string; data: unknown }[];
let queryClient: QueryClient;
let recorder: number;

function wrapper({ children }: { children?: ReactNode }) {
  return (
    <QueryClientProvider client={queryClient}>
      <AuthProvider>
        <MemoryRouter>{children}</MemoryRouter>
      </AuthProvider>
    </QueryClientProvider>
  );
}

const PATH = "/api/templateAndSnippet";
const snippetText = (text: string) => JSON.stringify([{ type: "paragraph", children: [{ text }] }]);
const templateContent = { templateItem: { items: { areas: [], connections: [], stacks: [] }, boundingBox: { minPosition: { x: 1, y: 2 }, maxPosition: { x: 3, y: 4 } } } };

beforeEach(async () => {
  for (const fn of [toast.loading, toast.success, toast.error]) vi.mocked(fn).mockClear();
  vi.spyOn(console, "log").mockImplementation(() => {});
  vi.spyOn(console, "error").mockImplementation(() => {});
  queryClient = new QueryClient();
  await service.signIn();
  sent = [];
  recorder = apiClient.interceptors.request.use((config) => {
    if (config.method !== "get") sent.push({ url: config.url, method: config.method?.toUpperCase(), data: config.data });
    return config;
  });
});
afterEach(() => {
  apiClient.interceptors.request.eject(recorder);
  onlineManager.setOnline(true);
  vi.restoreAllMocks();
});

async function mount() {
  const hook = renderHook(() => useTemplatesAndSnippets(), { wrapper });
  await waitFor(() => expect(hook.result.current.isLoading).toBe(false));
  return hook;
}
const commands = (all: TemplateAndSnippet[]) => all.map((record) => record.command);
const body = (data: unknown) => (typeof data === "string" ? JSON.parse(data) : data);
const toastTexts = () => [...vi.mocked(toast.loading).mock.calls, ...vi.mocked(toast.success).mock.calls, ...vi.mocked(toast.error).mock.calls].map(([text]) => text);

describe("the templates and snippets requests", () => {
  it("create, update and delete send their paths and bodies, show their texts and reload the list", async () => {
    const { result } = await mount();
    expect(commands(result.current.getAllSnippets())).toEqual(["/td", "/tt", "/ttd"]);

    await act(() => result.current.createTemplateOrSnippet({ type: "snippet", command: "/sig", content: { snippetText: snippetText("Best") } }));
    await waitFor(() => expect(commands(result.current.getAllSnippets())).toEqual(["/td", "/tt", "/ttd", "/sig"]));
    const record = result.current.getAllSnippets()[3]!;

    await act(() => result.current.handleUpdateTemplateAndSnippet({ ...record, command: "/sign", content: { snippetText: snippetText("Kind") } }).then(() => undefined));
    await waitFor(() => expect(commands(result.current.getAllSnippets())).toContain("/sign"));

    await act(() => result.current.handleDeleteTemplateAndSnippet({ ...record, command: "/sign" }).then(() => undefined));
    await waitFor(() => expect(commands(result.current.getAllSnippets())).toEqual(["/td", "/tt", "/ttd"]));

    const id = record.templateAndSnippetId;
    expect(sent.map((request) => [request.method, request.url, body(request.data)])).toEqual([
      ["POST", PATH, { type: "snippet", command: "/sig", content: { snippetText: snippetText("Best") } }],
      ["PUT", `${PATH}/${id}`, { type: "snippet", command: "/sign", content: { snippetText: snippetText("Kind") } }],
      ["DELETE", `${PATH}/${id}`, null],
    ]);
    expect(toastTexts()).toEqual([
      "Creating template/snippet item",
      "Updating template/snippet item",
      "Deleting template/snippet item",
      "Template/Snippet item created successfully",
      "Template/Snippet item updated successfully",
      "Template/Snippet item deleted successfully",
    ]);
  });

  it("a template's update sends the new command with its stored content unchanged", async () => {
    await apiClient.post(PATH, { type: "template", command: "/tmpl5", content: templateContent, imageUrl: "http://x/a.png" });
    const { result } = await mount();
    const template = result.current.getAllSnippets().find((record) => record.command === "/tmpl5")!;
    await act(() => result.current.handleUpdateTemplateAndSnippet({ ...template, command: "/plan" }).then(() => undefined));
    expect(body(sent.at(-1)!.data)).toEqual({ type: "template", command: "/plan", content: templateContent });
  });

  it.each([
    ["a built-in's command in another case", "/TD"],
    ["another record's command in another case", "/OTHER"],
  ])("an update to %s shows the validation error and sends nothing", async (_, command) => {
    await apiClient.post(PATH, { type: "snippet", command: "/other", content: { snippetText: "[]" } });
    await apiClient.post(PATH, { type: "snippet", command: "/mine", content: { snippetText: "[]" } });
    const { result } = await mount();
    const mine = result.current.getAllSnippets().find((record) => record.command === "/mine")!;
    sent = [];
    let accepted: boolean | undefined;
    await act(async () => void (accepted = await result.current.handleUpdateTemplateAndSnippet({ ...mine, command })));
    expect([accepted, sent, toastTexts()]).toEqual([false, [], ["This command is already in use. Please choose a different one."]]);
  });

  it("offline, a create sends nothing, fails and does not reload the list", async () => {
    const { result } = await mount();
    const reload = vi.spyOn(queryClient, "invalidateQueries");
    onlineManager.setOnline(false);
    let failed = false;
    await act(() => result.current.createTemplateOrSnippet({ type: "snippet", command: "/x", content: { snippetText: "[]" } }).catch(() => void (failed = true)));
    expect([failed, sent, reload.mock.calls.length]).toEqual([true, [], 0]);
    expect(toastTexts()).toContain("Failed to create template/snippet item");
  });
});
