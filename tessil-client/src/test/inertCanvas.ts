// happy-dom draws nothing on a canvas and answers getContext with null; the vector-animation
// player sets up a 2D context when it loads. A context that accepts and ignores everything
// lets components that play animations load and render in unit tests.
if (typeof HTMLCanvasElement !== "undefined") {
  const inert: object = new Proxy(() => inert, { get: (_target, key) => (key === Symbol.toPrimitive ? () => 0 : inert), set: () => true, apply: () => inert });
  HTMLCanvasElement.prototype.getContext = function getContext() {
    return inert as never;
  };
}
