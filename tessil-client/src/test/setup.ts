// Unit tests run in Node; modules that need IndexedDB get the in-memory one.
import "fake-indexeddb/auto";
import { wireApp } from "../app/wiring";

// Every test file starts with the modules wired as the app wires them.
wireApp();
