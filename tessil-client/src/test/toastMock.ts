/**
 * The toast library as request tests see it: every call recorded, each loading toast with an id
 * of its own. A test file takes it with `vi.mock("sonner", () => import(".../test/toastMock"))`.
 */
import { vi } from "vitest";

let next = 0;

export const toast = Object.assign(vi.fn(), {
  loading: vi.fn(() => `toast-${++next}`),
  success: vi.fn(),
  error: vi.fn(),
  dismiss: vi.fn(),
});
