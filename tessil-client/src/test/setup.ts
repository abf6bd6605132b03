// Unit tests run in Node; modules that need IndexedDB get the in-memory one.
import "fake-indexeddb/auto";
// Before any module that may load the animation player.
import "./inertCanvas";
import { wireApp } from "../app/wiring";

// Every test file starts with the modules wired as the app wires them.
wireApp();
