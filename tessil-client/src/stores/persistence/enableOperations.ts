import { unstable_enableOp } from "valtio/vanilla";

// Persistence and change tracking read each change's path and values from the store's
// subscription; valtio reports them only when asked, before any subscription.
unstable_enableOp(true);
