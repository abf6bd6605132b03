// @vitest-environment happy-dom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { extractAndArrangeTemplateItems } from "../Templates/templatesAndSnippets";
import { RenderCommandInput } from "./RenderCommandInput";

const flag = vi.hoisted(() => ({ on: true }));
vi.mock("../../utils/featureFlags/featureFlags", () => ({ useFlag: () => flag.on }));
vi.mock("../../hooks/api/folders", () => ({ useGetUserFolderStructure: () => ({ data: undefined }) }));
vi.mock("../Templates/templatesAndSnippets", () => ({ extractAndArrangeTemplateItems: vi.fn() }));

afterEach(() => {
  cleanup();
  flag.on = true;
  vi.mocked(extractAndArrangeTemplateItems).mockClear();
});

describe("RenderCommandInput", () => {
  it("hands every change of the text to the template look-up, flagged as the command input's", () => {
    render(<RenderCommandInput mapId="m" mousePosition={{ x: 0, y: 0 }} />);
    const field = screen.getByRole("textbox");
    for (const text of ["/", "/t", "/tp", "/tp x"]) fireEvent.change(field, { target: { value: text } });
    expect(vi.mocked(extractAndArrangeTemplateItems).mock.calls).toEqual([
      ["/", true],
      ["/t", true],
      ["/tp", true],
      ["/tp x", true],
    ]);
  });

  it("draws nothing while the flag is off", () => {
    flag.on = false;
    const { container } = render(<RenderCommandInput mapId="m" mousePosition={{ x: 0, y: 0 }} />);
    expect(container.childElementCount).toBe(0);
  });
});
