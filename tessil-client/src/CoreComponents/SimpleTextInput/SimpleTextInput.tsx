import type { ComponentProps } from "react";

export interface SimpleTextInputProps extends ComponentProps<"input"> {
  isDisabled?: boolean;
}

/** A plain dark text input; the caller's properties come after its own and win. */
export function SimpleTextInput({ isDisabled, placeholder = "Input", ...props }: SimpleTextInputProps) {
  return (
    <input
      style={{ color: "#ffffff", fontSize: 16, paddingLeft: 10, paddingRight: 10, border: "1px solid transparent", boxShadow: "none" }}
      disabled={isDisabled}
      placeholder={placeholder}
      {...props}
    />
  );
}

export default SimpleTextInput;
