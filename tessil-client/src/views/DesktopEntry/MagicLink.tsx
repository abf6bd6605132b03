import { useState, type FormEvent } from "react";
import { sessionClient } from "quillo-common-components";
import { SimpleTextInput } from "../../CoreComponents/SimpleTextInput/SimpleTextInput";
import { Button } from "../../ShadcnComponents/button";
import { magicLinkError } from "./magicLinkError";

/** Asks the service to mail a sign-in link. Success leaves the page as it is; the mail says the rest. */
export function MagicLink() {
  const [email, setEmail] = useState("");
  const [error, setError] = useState<string>();
  const [sending, setSending] = useState(false);

  const send = async (event: FormEvent) => {
    event.preventDefault();
    setSending(true);
    try {
      await sessionClient.post("/api/magiclink", { email });
      setError(undefined);
    } catch (failure) {
      setError(magicLinkError(failure));
    } finally {
      setSending(false);
    }
  };

  return (
    <main className="flex h-screen w-full items-center justify-center bg-[#131313]" data-testid="desktop-entry-magic-link">
      <form
        className="flex w-[400px] max-w-full flex-col gap-4 rounded-[6px] bg-black p-8 text-white"
        onSubmit={(event) => void send(event)}
        noValidate
      >
        <h1 className="text-xl font-semibold">Login via Magic Link</h1>
        <p className="text-sm text-stone-300">Enter your email address and we&apos;ll send your magic link.</p>
        <div className="flex flex-col gap-1">
          <SimpleTextInput
            className="h-[42px] w-full rounded-md bg-stone-900"
            type="email"
            name="email"
            placeholder="Email"
            autoComplete="email"
            value={email}
            onChange={(event) => setEmail(event.target.value)}
          />
          {error !== undefined && (
            <p role="alert" className="text-sm text-red-500">
              {error}
            </p>
          )}
        </div>
        <Button type="submit" className="w-full border-blue-700 from-blue-600 to-blue-600 hover:from-blue-500 hover:to-blue-500" loading={sending}>
          Send Link
        </Button>
      </form>
    </main>
  );
}
