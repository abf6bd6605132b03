/**
 * Import rules of the front end, checked by `scripts/suites/client-dependencies.sh`:
 * one-way layers and no runtime import cycle. Type-only imports vanish at run time and are
 * left out.
 */
module.exports = {
  forbidden: [
    {
      name: "no-runtime-cycle",
      comment: "A runtime import cycle makes a module's load depend on which module the entry imports first.",
      severity: "error",
      from: { path: "^src/" },
      to: { circular: true, viaOnly: { dependencyTypesNot: ["type-only"] } },
    },
    {
      name: "stores-are-a-lower-layer",
      comment:
        "Stores hold state; views, components and the service layer sit above them. The only exceptions are the factories the stores build entities with.",
      severity: "error",
      // `mapStore` is the facade that also offers the viewport operations; no store imports it.
      from: { path: "^src/stores/", pathNot: "^src/stores/mapStore\\.ts$" },
      to: {
        path: "^src/(CoreComponents|components|views|api)/",
        pathNot: "^src/CoreComponents/(Item/noteUtils|stacks/stackUtils|SlateEditor/slateUtils)\\.ts$",
        dependencyTypesNot: ["type-only"],
      },
    },
    {
      name: "stores-import-the-map-document",
      comment: "Below the views, the map's core is `mapDocument`; the `mapStore` facade imports the viewport and the selection.",
      severity: "error",
      from: { path: "^src/(stores|CoreComponents/CMS|utils)/" },
      to: { path: "^src/stores/mapStore\\.ts$", dependencyTypesNot: ["type-only"] },
    },
    {
      name: "ui-kits-read-no-store",
      comment: "The UI kits draw what their callers pass them.",
      severity: "error",
      from: { path: "^src/(ShadcnComponents|PlasmicComponents)/" },
      to: { path: "^src/stores/", dependencyTypesNot: ["type-only"] },
    },
  ],
  options: {
    doNotFollow: { path: "node_modules" },
    exclude: { path: "\\.(test|dom\\.test)\\.tsx?$" },
    tsPreCompilationDeps: true,
    tsConfig: { fileName: "tsconfig.json" },
    enhancedResolveOptions: { exportsFields: ["exports"], conditionNames: ["import", "require", "node", "default"] },
  },
};
