// @vitest-environment happy-dom
import { renderHook } from "@testing-library/react";
import { toast } from "sonner";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { generalStore } from "../../stores/generalStore";
import { useMapShot } from "./mapShot";

const mutate = vi.fn();
vi.mock("../../stores/mapshots/requests", () => ({ useCreateMapShot: () => ({ mutate }), useGetMapShotsForAMap: () => ({}) }));

beforeEach(() => {
  mutate.mockReset();
  generalStore.mapID = "m";
});

describe("saveMapShot", () => {
  it.each([
    ["no picture", null, { rect: { left: 0, top: 0, width: 10, height: 10 } }],
    ["no box", new Blob(["x"]), {}],
  ])("with %s says so and sends nothing", (_case, image, event) => {
    const error = vi.spyOn(toast, "error");
    const { result } = renderHook(() => useMapShot());
    result.current.saveMapShot(image, event);
    expect(error).toHaveBeenCalledWith("The mapShot process was not executed well");
    expect(mutate).not.toHaveBeenCalled();
  });
});
