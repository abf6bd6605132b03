// Installs the web-service client's interceptors before anything uses it.
import "./http/interceptors";

export { RUNNING_IN_HOST } from "./runningInHost";
export { apiClient, sessionClient, setServiceBaseUrl, isServiceAddress } from "./http/clients";
export { rejectServiceFailure } from "./http/interceptors";
export { MAX_JSON_DEPTH, parseCappedJson, parseServiceAnswer } from "./http/json";
export { AppError, offlineWriteError, sessionEndedWriteError, wasNotSent, type ErrorType } from "./errors/AppError";
export { handleError, logError } from "./errors/handleError";
export { logger, redact } from "./log/redact";
export { getStorage, setStorage, removeStorage, isUserLoggedIn, SESSION_KEYS } from "./session/storage";
export { isExpired, checkAccessToken, storeSession } from "./session/tokens";
export { handleAuth, DESKTOP_ENTRY_PATH, pageNavigator } from "./session/navigation";
export { logout } from "./session/logout";
export type { AccountRecord, UserRecord, LoginResponse, TokenCheck } from "./session/types";
export { AuthContext, AuthProvider, AuthProvider as AuthProviderQRC, useAuth, useIsUserLoggedIn, type AuthContextValue } from "./auth/AuthProvider";
export { Loading, type LoadingProps } from "./loading/Loading";
export { LayoutToggle, type LayoutToggleProps, type LayoutMode } from "./layout/LayoutToggle";
export { AppProvider } from "./auth/AppProvider";
export { setQRCConfig, getQRCConfig, type QRCConfig } from "./query/qrcConfig";
export { useMutate, sendPackageWrite, type PackageMutateParams } from "./query/useMutate";
export { useWriteMutation } from "./query/useWriteMutation";
export { isOnline } from "./query/online";
export { clearWrite, bearerHeader, type ClearWriteLogs } from "./query/clearWrite";
// The front end's icon library, shared under the same names.
export {
  searchIcon,
  loadIcon,
  getAvailableStyles,
  IconLoader,
  iconRegistry,
  PlasmicEmojiAndIconSelection,
} from "../../../src/components/iconLibrary";
export { QuilloLabel, type QuilloLabelProps } from "./plasmic/QuilloLabel";
export {
  PlasmicSignInSignUpForm,
  type PlasmicSignInSignUpFormProps,
  type SignInSignUpFormMode,
  type HidingSignupElements,
} from "./plasmic/PlasmicSignInSignUpForm";
export * from "./account";
