/** The account as the service returns it at sign-in and refresh. */
export interface AccountRecord {
  id: string;
  name?: string;
  email?: string;
  avatar?: string | null;
  [field: string]: unknown;
}

/** The user record of the service. */
export interface UserRecord {
  id: string;
  name?: string;
  email?: string;
  showEmptyMapOverlay?: boolean;
  [field: string]: unknown;
}

export interface TokenRecord {
  token: string;
  expires: string;
}

/** The body of the sign-in, registration and refresh answers. */
export interface LoginResponse {
  account: AccountRecord;
  user: UserRecord;
  tokens: { access: TokenRecord; refresh: TokenRecord };
}

/** What the token check tells a request. */
export interface TokenCheck {
  accessToken: string | undefined;
  continueToRequest: boolean;
}
