import { createBrowserRouter } from "react-router";
import { routeTable } from "./routes";

/** The window's router over the route table, on the browser's history. */
export const ROUTES = createBrowserRouter(routeTable);
