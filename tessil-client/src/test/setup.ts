// Unit tests run in Node; modules that need IndexedDB get the in-memory one.
import "fake-indexeddb/auto";
