import { setQRCConfig, setServiceBaseUrl } from "quillo-common-components";
import { SERVICE_URLS } from "../constants/serviceUrls";

/** The web service's base address. */
export const server_url: string = SERVICE_URLS.webService;

// Set when this module loads, before any provider renders: route loaders check the token
// first, and a refresh sent to a relative address would end the session.
setServiceBaseUrl(server_url);
// The account kit's password change goes to the sign-in service.
setQRCConfig({ signInServiceUrl: SERVICE_URLS.signIn });
