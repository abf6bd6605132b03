/**
 * The developer self-test of the update system, installed on the page's global object when
 * this module loads. The page entry imports it for that side effect.
 */
export {};
