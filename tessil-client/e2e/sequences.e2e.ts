import axios from "axios";
import type { Page, Request } from "playwright-core";
import { afterEach, describe, expect, inject, it } from "vitest";
import type { Browser } from "./harness/browser";
import { withPageModule } from "./harness/modules";
import { placeholderNote, placeholderStack } from "./support/canvasPage";
import { openServiceMap } from "./support/serviceMap";

const mapOf = (name: string, item: string) => ({
  name,
  canvas: { CanvasTransform: "matrix(0.5, 0, 0, 0.5, 40, 20)" },
  stacks: [placeholderStack(`stack_${item}`, 100, 100, [placeholderNote(item)])],
  areas: [],
  connections: [],
  previews: [],
});
const PNG = Buffer.from("89504e470d0a1a0a0000000d4948445200000001000000010806000000", "hex");

type Modes = typeof import("../src/stores/modeStore");
type MapShots = typeof import("../src/stores/mapshots/mapShotStore");

let browser: Browser | undefined;
afterEach(async () => {
  expect(browser?.offLoopbackRequests ?? []).toEqual([]);
  await browser?.close();
  browser = undefined;
});

interface Shot {
  mapId: string;
  x: number;
  y: number;
  zoom: number;
}

/** Seeds the user's mapshots through the upload route and a sequence of them; answers its id and the mapshot ids. */
async function seedSequence(token: string, shots: Shot[]): Promise<{ sequenceId: string; ids: string[] }> {
  const serviceUrl = inject("serviceUrl");
  const ids: string[] = [];
  for (const shot of shots) {
    const form = new FormData();
    form.append("image", new Blob([new Uint8Array(PNG)], { type: "image/png" }), "mapshot.png");
    form.append(
      "data",
      JSON.stringify({ name: "Mapshot", zoomLevel: shot.zoom, positions: { boxWidth: 10, boxHeight: 10, canvasPosition: { x: shot.x, y: shot.y } }, map_id: shot.mapId, map_name: "Plan", is_public: false }),
    );
    const answer = await fetch(`${serviceUrl}/api/snapshot/mapshot`, { method: "POST", headers: { authorization: `Bearer ${token}` }, body: form });
    ids.push(((await answer.json()) as { data: { id: string } }).data.id);
  }
  const created = await axios.post(`${serviceUrl}/api/mapshot/sequence`, { name: "Tour", mapshots: ids.map((mapshot_id) => ({ mapshot_id })) }, { headers: { Authorization: `Bearer ${token}` } });
  return { sequenceId: created.data.data.id as string, ids };
}

async function openMap() {
  const opened = await openServiceMap({ appUrl: inject("devUrl"), serviceUrl: inject("serviceUrl"), map: mapOf("Trip Notes", "item_a"), shown: "#item_a", viewport: { width: 1200, height: 800 } });
  browser = opened.browser;
  return { ...opened, token: opened.account.tokens.access.token };
}

/** Makes the user's first sequence the active one through the switch and the picker. */
async function chooseFirstSequence(page: Page) {
  await page.getByTestId("sequence-toggle-switch").click();
  await page.locator("#sequence-list-item-1").click();
  await page.getByTestId("sequence-bar").waitFor();
}

const stepText = (page: Page) => page.locator("[data-node=stepDisplay]").textContent();
const opacity = (page: Page, node: string) => page.locator(`[data-node=${node}]`).evaluate((el) => getComputedStyle(el).opacity);

/** Whether the canvas shows the view a mapshot opens at: its point in the middle at its zoom plus a tenth per 1920 pixels of width. */
const showsMapshot = (page: Page, shot: Shot) =>
  page.evaluate((s) => {
    const m = new DOMMatrix(getComputedStyle(document.getElementById("infiniteCanvas")!).transform);
    const zoom = s.zoom + (innerWidth / 1920) * 0.1;
    const near = (a: number, b: number) => Math.abs(a - b) < 0.01;
    return near(m.a, zoom) && near(m.e, innerWidth / 2 + s.x * zoom) && near(m.f, innerHeight / 2 + s.y * zoom);
  }, shot);

describe("stepping through a mapshot sequence", () => {
  it("the arrows step on the open map and into another map; modified arrows and arrows typed into a field do not", async () => {
    const { page, mapId, token } = await openMap();
    const other = (await axios.post(`${inject("serviceUrl")}/api/map`, mapOf("Elsewhere", "item_b"), { headers: { Authorization: `Bearer ${token}` } })).data.data.mapId as string;
    const shots: Shot[] = [
      { mapId, x: -100, y: -50, zoom: 0.5 },
      { mapId, x: -800, y: -400, zoom: 1 },
      { mapId: other, x: -300, y: -200, zoom: 0.8 },
    ];
    await seedSequence(token, shots);
    const addresses: string[] = [];
    page.on("framenavigated", (frame) => frame === page.mainFrame() && addresses.push(new URL(frame.url()).pathname + new URL(frame.url()).search));

    await chooseFirstSequence(page);
    await expect.poll(() => stepText(page)).toBe("1/3");
    await expect.poll(() => showsMapshot(page, shots[0]!)).toBe(true);
    expect([await opacity(page, "previousButton"), await opacity(page, "nextButton")]).toEqual(["0.3", "1"]);

    await page.keyboard.press("ArrowRight");
    await expect.poll(() => stepText(page)).toBe("2/3");
    await expect.poll(() => showsMapshot(page, shots[1]!)).toBe(true);

    for (const key of ["Alt+ArrowRight", "Control+ArrowRight", "Meta+ArrowRight", "Shift+ArrowRight"]) await page.keyboard.press(key);
    await page.evaluate(() => {
      const field = document.createElement("input");
      field.id = "typing-field";
      document.body.append(field);
      field.focus();
    });
    await page.keyboard.press("ArrowRight");
    await page.evaluate(() => document.getElementById("typing-field")!.remove());
    expect(await stepText(page)).toBe("2/3");

    await page.keyboard.press("ArrowRight");
    await page.locator("#item_b").waitFor();
    await expect.poll(() => stepText(page)).toBe("3/3");
    expect(addresses).toContain(`/map/${other}?position=${encodeURIComponent('{"x":-300,"y":-200}')}&zoomLevel=0.8`);
    await expect.poll(() => showsMapshot(page, shots[2]!)).toBe(true);
    expect([await opacity(page, "previousButton"), await opacity(page, "nextButton")]).toEqual(["1", "0.3"]);

    const before = addresses.length;
    await page.keyboard.press("ArrowRight");
    await page.locator("[data-node=nextButton]").click({ force: true });
    expect([await stepText(page), addresses.length]).toEqual(["3/3", before]);

    await page.keyboard.press("ArrowLeft");
    await page.locator("#item_a").waitFor();
    await expect.poll(() => stepText(page)).toBe("2/3");
  });

  it("an empty sequence shows 0/0 with both arrows dimmed; the switch hides and shows the bar, keeping the step", async () => {
    const { page, mapId, token } = await openMap();
    await axios.post(`${inject("serviceUrl")}/api/mapshot/sequence`, { name: "Empty", mapshots: [] }, { headers: { Authorization: `Bearer ${token}` } });
    await seedSequence(token, [{ mapId, x: 0, y: 0, zoom: 1 }, { mapId, x: 10, y: 10, zoom: 1 }]);
    // Without an active sequence the switch is its 22-pixel icon, and its clicks open and close the picker.
    const toggle = page.getByTestId("sequence-toggle-switch");
    expect(await toggle.evaluate((el) => [el.querySelector("[data-node=track]"), el.querySelector("svg")!.getBoundingClientRect().width])).toEqual([null, 22 * 0.75]);
    await toggle.click();
    await page.locator("#action-bar-sequence-picker").waitFor();
    await toggle.click();
    await page.locator("#action-bar-sequence-picker").waitFor({ state: "detached" });
    await chooseFirstSequence(page);
    expect([await stepText(page), await opacity(page, "previousButton"), await opacity(page, "nextButton")]).toEqual(["0/0", "0.3", "0.3"]);
    const face = await page.evaluate(() => {
      const box = (selector: string) => document.querySelector(selector)!.getBoundingClientRect();
      const style = (selector: string) => getComputedStyle(document.querySelector(selector)!);
      return {
        bar: box("[data-testid=sequence-bar]").width,
        step: [style("[data-node=stepDisplay]").fontSize, style("[data-node=stepDisplay]").color],
        add: style("[data-node=addButton]").backgroundColor,
        hidden: ["secondPlusButton", "persistenceDropdown"].map((node) => document.querySelectorAll(`[data-node=${node}]`).length),
      };
    });
    expect(face).toEqual({ bar: 480, step: ["20px", "rgb(255, 255, 255)"], add: "rgb(35, 35, 32)", hidden: [0, 0] });

    // The switch: the knob at the right while on; a click switches the bar off and on.
    const knobOffset = () => page.evaluate(() => document.querySelector("[data-node=knob]")!.getBoundingClientRect().left - document.querySelector("[data-node=track]")!.getBoundingClientRect().left);
    const track = await page.locator("[data-node=track]").evaluate((el) => [el.getBoundingClientRect().width, getComputedStyle(el).backgroundColor]);
    expect(track).toEqual([42 * 0.75, "rgb(28, 28, 28)"]);
    expect(await knobOffset()).toBeCloseTo(14 * 0.75);
    await page.getByTestId("sequence-toggle-switch").click();
    await page.getByTestId("sequence-bar").waitFor({ state: "detached" });
    await expect.poll(knobOffset).toBe(0);

    // Another sequence, chosen through the right click: the switch brings back the bar at the step it left.
    await page.getByTestId("sequence-toggle-switch").click({ button: "right" });
    await page.locator("#sequence-list-item-2").click();
    await page.keyboard.press("ArrowRight");
    await expect.poll(() => stepText(page)).toBe("2/2");
    await page.getByTestId("sequence-toggle-switch").click();
    await page.getByTestId("sequence-bar").waitFor({ state: "detached" });
    await page.getByTestId("sequence-toggle-switch").click();
    await expect.poll(() => stepText(page)).toBe("2/2");
  });

  it("the add menu: placed above the add button; Take mapshot uploads the next capture right behind the current step", async () => {
    const { page, mapId, token } = await openMap();
    const { sequenceId } = await seedSequence(token, [{ mapId, x: -100, y: -50, zoom: 0.5 }, { mapId, x: -200, y: -50, zoom: 0.5 }]);
    await chooseFirstSequence(page);
    await expect.poll(() => stepText(page)).toBe("1/2");

    const add = page.locator("[data-node=addButton]");
    const menu = page.locator("#sequence-bar-add-menu");
    await add.click();
    const placed = await page.evaluate(() => {
      const button = document.querySelector("[data-node=addButton]")!.getBoundingClientRect();
      const box = document.getElementById("sequence-bar-add-menu")!.getBoundingClientRect();
      return [box.top - button.top, box.left - (button.left - box.width / 2), getComputedStyle(document.getElementById("sequence-bar-add-menu")!).zIndex];
    });
    expect(placed).toEqual([-85, 0, "1000"]);
    await page.mouse.click(600, 300);
    await menu.waitFor({ state: "detached" });
    await add.click();
    await add.click();
    await menu.waitFor({ state: "detached" });

    await add.click();
    await page.getByRole("menuitem", { name: "Select existing mapshots" }).click();
    await menu.waitFor({ state: "detached" });
    expect(await withPageModule(page, "/src/stores/mapshots/mapShotStore.ts", (m: MapShots) => [m.mapShotStore.mapshotModal, m.mapShotStore.activeVariant])).toEqual([true, "mapshotsTakenOnThisMap"]);
    await withPageModule(page, "/src/stores/mapshots/mapShotStore.ts", (m: MapShots) => m.toggleMapshotModal());

    const uploads: Request[] = [];
    page.on("request", (request) => request.method() === "POST" && request.url().includes("/api/snapshot/mapshot") && uploads.push(request));
    await add.click();
    await page.getByRole("menuitem", { name: "Take mapshot" }).click();
    await menu.waitFor({ state: "detached" });
    expect(await withPageModule(page, "/src/stores/modeStore.ts", (m: Modes) => [m.mapShotMode.isActive, m.mapShotMode.createFromSequenceBar])).toEqual([true, true]);
    await page.mouse.move(240, 120);
    await page.mouse.down();
    await page.mouse.move(260, 130, { steps: 2 });
    await page.mouse.move(440, 220, { steps: 5 });
    await page.mouse.up();
    // The capture clones the page: on a busy machine it takes seconds.
    await expect.poll(() => uploads.length, { timeout: 30_000 }).toBe(1);
    expect(JSON.parse(/name="data"\r\n\r\n(.*)\r\n/.exec(uploads[0]!.postDataBuffer()!.toString("latin1"))![1]!).sequence).toEqual({ id: sequenceId, position: 1 });
    await expect.poll(() => stepText(page), { timeout: 10_000 }).toBe("1/3");
  });
});
