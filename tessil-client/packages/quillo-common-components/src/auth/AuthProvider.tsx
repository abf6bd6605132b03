import { createContext, useCallback, useContext, useMemo, useState, type ReactNode } from "react";
import { getStorage, setStorage } from "../session/storage";
import type { AccountRecord } from "../session/types";

export interface AuthContextValue {
  account: AccountRecord | undefined;
  setAccount: (account: AccountRecord | undefined) => void;
  handleSetAccount: (account: AccountRecord | undefined | null) => void;
}

const nothing = () => {};

export const AuthContext = createContext<AuthContextValue>({ account: undefined, setAccount: nothing, handleSetAccount: nothing });

/** The signed-in account, read from storage at start and set at sign-in (a refresh leaves it). */
export function AuthProvider({ children }: { children?: ReactNode }) {
  const [account, setAccount] = useState<AccountRecord | undefined>(() => getStorage<AccountRecord>("account"));
  const handleSetAccount = useCallback((next: AccountRecord | undefined | null) => {
    if (!next) return;
    setAccount(next);
    setStorage("account", next);
  }, []);
  const value = useMemo(() => ({ account, setAccount, handleSetAccount }), [account, handleSetAccount]);
  return <AuthContext.Provider value={value}>{children}</AuthContext.Provider>;
}

export const useAuth = (): AuthContextValue => useContext(AuthContext);
export const useIsUserLoggedIn = (): boolean => Boolean(useAuth().account);
