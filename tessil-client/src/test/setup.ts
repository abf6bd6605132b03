// Unit tests run in Node; modules that need IndexedDB get the in-memory one.
import "fake-indexeddb/auto";
// Before any module that may load the animation player.
import "./inertCanvas";
import { afterEach } from "vitest";
import { wireApp } from "../app/wiring";
import { takeImmutabilityViolations } from "../stores/immutabilityCheck";

// Every test file starts with the modules wired as the app wires them.
wireApp();

// An operation that wrote into an entity value, or stored one that is not frozen, fails the
// test that ran it (the change-tracking subscription found it).
afterEach(() => {
  const violations = takeImmutabilityViolations();
  if (violations.length) throw new Error(`Entity values written in place:\n${violations.join("\n")}`);
});
