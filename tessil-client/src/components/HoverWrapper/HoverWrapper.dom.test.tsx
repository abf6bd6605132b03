// @vitest-environment happy-dom
import { cleanup, fireEvent, render } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { HoverWrapper } from "./HoverWrapper";

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const draw = (remove?: Record<string, string>) =>
  render(
    <HoverWrapper classToEffect="lit" hoverEffectStyle={{ "background-color": "red", opacity: "0.5" }} removeHoverEffectStyle={remove}>
      <div className="other" />
      <div className="lit" data-testid="first" />
      <div className="lit" data-testid="second" />
    </HoverWrapper>,
  );

describe("the hover wrapper", () => {
  it("styles the first element of the class while the pointer is over it, and clears it on leave", () => {
    const { container, getByTestId } = draw();
    const wrapper = container.querySelector(".preview-con")!;
    fireEvent.pointerOver(wrapper);
    expect(getByTestId("first").style.cssText).toBe("background-color: red; opacity: 0.5; transition: all 0.3s ease-in-out;");
    expect(getByTestId("second").style.cssText).toBe("");
    fireEvent.pointerLeave(wrapper);
    expect(getByTestId("first").style.cssText).toBe("transition: all 0.3s ease-in-out;");
  });

  it("sets the leave styles when given", () => {
    const { container, getByTestId } = draw({ opacity: "1" });
    const wrapper = container.querySelector(".preview-con")!;
    fireEvent.pointerOver(wrapper);
    fireEvent.pointerLeave(wrapper);
    expect(getByTestId("first").style.opacity).toBe("1");
    expect(getByTestId("first").style.backgroundColor).toBe("red");
  });

  it("logs an error and changes nothing without an element of the class", () => {
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    const { container } = render(
      <HoverWrapper classToEffect="lit" hoverEffectStyle={{ opacity: "0.5" }}>
        <div className="other" />
      </HoverWrapper>,
    );
    fireEvent.pointerOver(container.querySelector(".preview-con")!);
    expect(log).toHaveBeenCalledTimes(1);
    expect(container.querySelector<HTMLElement>(".other")!.style.cssText).toBe("");
  });
});
