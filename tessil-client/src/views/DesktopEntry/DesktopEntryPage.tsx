import { useQueryState } from "nuqs";
import { PlasmicDesktopEntryPage } from "../../PlasmicComponents/plasmic/tessil/PlasmicDesktopEntryPage";
import { SignInSignUpForm } from "../../components/SignInSignUpForm/SignInSignUpForm";
import { formMode, type FormMode } from "../../components/SignInSignUpForm/modes";

/** The entry page: the address value `mode` chooses the form's mode and is rewritten in place. */
export function DesktopEntryPage() {
  const [mode, setModeValue] = useQueryState("mode");
  const setMode = (next: FormMode) => void setModeValue(next);
  return (
    <PlasmicDesktopEntryPage
      signInSignUpFormSlot={<SignInSignUpForm signInMode={formMode(mode) === "signIn"} mode={mode} setMode={setMode} />}
    />
  );
}
