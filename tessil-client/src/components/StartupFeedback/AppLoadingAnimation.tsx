import { Loading } from "quillo-common-components";
import { useEffect, useState } from "react";

/**
 * Covers the window for the root layout's first frame only: cleared in the first effect, and
 * again when the page is shown from the back-forward cache.
 */
export function AppLoadingAnimation() {
  const [loading, setLoading] = useState(true);
  useEffect(() => {
    setLoading(false);
    const onPageShow = () => setLoading(false);
    window.addEventListener("pageshow", onPageShow);
    return () => window.removeEventListener("pageshow", onPageShow);
  }, []);
  return <Loading loading={loading} opaque />;
}
