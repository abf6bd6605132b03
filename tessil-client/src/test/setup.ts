// Unit tests run in Node; modules that need IndexedDB get the in-memory one.
import "fake-indexeddb/auto";
import { wireApp } from "../app/wiring";

// happy-dom draws nothing on a canvas and answers getContext with null; the vector-animation
// player sets up a 2D context when it loads. A context that accepts and ignores everything
// lets components that play animations render in unit tests.
if (typeof HTMLCanvasElement !== "undefined") {
  const inert: object = new Proxy(() => inert, { get: (_target, key) => (key === Symbol.toPrimitive ? () => 0 : inert), set: () => true, apply: () => inert });
  HTMLCanvasElement.prototype.getContext = function getContext() {
    return inert as never;
  };
}

// Every test file starts with the modules wired as the app wires them.
wireApp();
