import { RUNNING_IN_HOST, currentWindowLabel } from "../utils/host";

export function App() {
  return (
    <main data-testid="app-root">
      <h1>Tessil</h1>
      <p>{RUNNING_IN_HOST ? `Window ${currentWindowLabel() ?? ""}` : "Not running in the desktop host"}</p>
    </main>
  );
}
